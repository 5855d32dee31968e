// The web edition's GPU drawing (src/platform/sdl_web_gpu.cpp calls these): the 800x600
// picture uploaded as it is, and a fragment shader giving every device pixel the picture pixel
// holding its centre, in integers, by the rule the pointer is mapped with (window_to_picture);
// never the sampler's own rounding.
mergeInto(LibraryManager.library, {
  // Compiles the shaders on the run's canvas; 0 where there is no WebGL 2.
  web_gpu_open__deps: ["web_gpu_drawn_by_cpu", "web_gpu_program"],
  web_gpu_open: function () {
    // Set by editions/web/page_cost.js to measure the path without WebGL 2 beside this one.
    if (window["veldraneNoGpu"]) return 0;
    // WebGL drawn by the CPU costs cores per frame: the program's own scaler does better there,
    // as on a desktop. (The browser tests may ask for the shader anyway, to check it.)
    if (_web_gpu_drawn_by_cpu() && !window["veldraneGpuInSoftware"]) return 0;
    var canvas = Module["canvas"];
    var gl = canvas && canvas.getContext("webgl2", { alpha: false, antialias: false, depth: false,
                                                       stencil: false, premultipliedAlpha: false });
    if (!gl) return 0;
    var program = _web_gpu_program(gl);
    if (!program) return 0;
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

  // The two shaders, compiled and linked; null if this WebGL 2 will not take them.
  web_gpu_program: function (gl) {
    var vertex = [
      "#version 300 es",
      "void main() {",
      "vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);",
      "gl_Position = vec4(p, 0.0, 1.0);",
      "}"
    ].join("\n");
    // fit: the picture's place in the window (x, y from the top, w, h); source: the texture's
    // size. pick() is floor((2p + 1) * n / (2 * span)) in integers: a float quotient, within
    // one of it since every operand is exact in a float, then put right by two products (a
    // software GPU divides integers slowly). The words are B, G, R and an unused byte in
    // memory order.
    var fragment = [
      "#version 300 es",
      "precision highp float;",
      "precision highp int;",
      "uniform highp sampler2D picture;",
      "uniform ivec4 fit;",
      "uniform ivec2 source;",
      "uniform int window_h;",
      "out vec4 colour;",
      "int pick(int p, int span, int n) {",
      "int u = (2 * p + 1) * n;",
      "int k = int(float(u) / float(2 * span));",
      "if ((k + 1) * 2 * span <= u) k++;",
      "else if (k * 2 * span > u) k--;",
      "return k;",
      "}",
      "void main() {",
      "ivec2 d = ivec2(gl_FragCoord.xy);",
      "ivec2 p = ivec2(d.x - fit.x, window_h - 1 - d.y - fit.y);",
      "if (p.x < 0 || p.y < 0 || p.x >= fit.z || p.y >= fit.w) {",
      "colour = vec4(0.0, 0.0, 0.0, 1.0);",
      "return;",
      "}",
      "colour = vec4(texelFetch(picture, ivec2(pick(p.x, fit.z, source.x), pick(p.y, fit.w, source.y)), 0).bgr, 1.0);",
      "}"
    ].join("\n");
    var program = gl.createProgram();
    var stages = [[gl.VERTEX_SHADER, vertex], [gl.FRAGMENT_SHADER, fragment]];
    for (var i = 0; i < stages.length; i++) {
      var shader = gl.createShader(stages[i][0]);
      gl.shaderSource(shader, stages[i][1]);
      gl.compileShader(shader);
      if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) return null;
      gl.attachShader(program, shader);
    }
    gl.linkProgram(program);
    return gl.getProgramParameter(program, gl.LINK_STATUS) ? program : null;
  },

  // Asked of a canvas of its own: a canvas keeps the first kind of context it gives, and the
  // fallback needs the run's canvas free.
  web_gpu_drawn_by_cpu: function () {
    var probe = document.createElement("canvas");
    var gl = probe.getContext("webgl2");
    if (!gl) return false;
    var info = gl.getExtension("WEBGL_debug_renderer_info");
    var name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
    var lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    return /SwiftShader|llvmpipe|softpipe|Software/i.test(name);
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
