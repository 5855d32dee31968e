// The web edition's GPU drawing (src/platform/sdl_web_gpu.cpp calls these): the 800x600
// picture uploaded as it is, and a fragment shader giving every device pixel the picture pixel
// holding its centre, in integers, by the rule the pointer is mapped with; never the sampler's
// own rounding.
mergeInto(LibraryManager.library, {
  // Compiles the shaders on the run's canvas; 0 where there is no WebGL 2.
  web_gpu_open: function () {
    var canvas = Module["canvas"];
    var gl = canvas && canvas.getContext("webgl2", { alpha: false, antialias: false, depth: false,
                                                       stencil: false, premultipliedAlpha: false });
    if (!gl) return 0;
    var vertex = [
      "#version 300 es",
      "void main() {",
      "vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);",
      "gl_Position = vec4(p, 0.0, 1.0);",
      "}"
    ].join("\n");
    // fit: the picture's place in the window (x, y from the top, w, h); source: the texture's
    // size. The words are B, G, R and an unused byte in memory order.
    var fragment = [
      "#version 300 es",
      "precision highp float;",
      "precision highp int;",
      "uniform highp sampler2D picture;",
      "uniform ivec4 fit;",
      "uniform ivec2 source;",
      "uniform int window_h;",
      "out vec4 colour;",
      "void main() {",
      "ivec2 d = ivec2(gl_FragCoord.xy);",
      "ivec2 p = ivec2(d.x - fit.x, window_h - 1 - d.y - fit.y);",
      "if (p.x < 0 || p.y < 0 || p.x >= fit.z || p.y >= fit.w) {",
      "colour = vec4(0.0, 0.0, 0.0, 1.0);",
      "return;",
      "}",
      "ivec2 s = ((2 * p + 1) * source) / (2 * fit.zw);",
      "colour = vec4(texelFetch(picture, s, 0).bgr, 1.0);",
      "}"
    ].join("\n");
    var program = gl.createProgram();
    var stages = [[gl.VERTEX_SHADER, vertex], [gl.FRAGMENT_SHADER, fragment]];
    for (var i = 0; i < stages.length; i++) {
      var shader = gl.createShader(stages[i][0]);
      gl.shaderSource(shader, stages[i][1]);
      gl.compileShader(shader);
      if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) return 0;
      gl.attachShader(program, shader);
    }
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return 0;
    gl.useProgram(program);
    var texture = gl.createTexture();
    gl.activeTexture(gl.TEXTURE0);
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.uniform1i(gl.getUniformLocation(program, "picture"), 0);
    Module["veldraneGpu"] = { gl: gl, texture: texture, w: 0, h: 0, fit: gl.getUniformLocation(program, "fit"),
                              source: gl.getUniformLocation(program, "source"),
                              windowH: gl.getUniformLocation(program, "window_h") };
    return 1;
  },

  // Uploads a w x h picture of 32-bit words and draws the whole window from it; with no
  // pixels, draws from the picture already up.
  web_gpu_draw: function (pixels, w, h, fitX, fitY, fitW, fitH, windowW, windowH) {
    var g = Module["veldraneGpu"];
    var gl = g.gl;
    if (pixels) {
      var bytes = HEAPU8.subarray(pixels, pixels + w * h * 4);
      if (g.w !== w || g.h !== h) {
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, bytes);
        g.w = w;
        g.h = h;
      } else {
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, bytes);
      }
    } else if (!g.w) {
      return;
    }
    w = g.w;
    h = g.h;
    gl.viewport(0, 0, windowW, windowH);
    gl.uniform4i(g.fit, fitX, fitY, fitW, fitH);
    gl.uniform2i(g.source, w, h);
    gl.uniform1i(g.windowH, windowH);
    gl.drawArrays(gl.TRIANGLES, 0, 3);
  },

  web_gpu_close: function () {
    var g = Module["veldraneGpu"];
    if (g) g.gl.deleteTexture(g.texture);
    Module["veldraneGpu"] = undefined;
  },
});
