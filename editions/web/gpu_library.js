// The web edition's GPU drawing (src/platform/web/web_gpu.cpp calls these): the 800x600
// picture uploaded as it is, and a fragment shader giving every device pixel the picture pixel
// the program's lookups name for its column and row (the rule the pointer is mapped with),
// never the sampler's own rounding. Two texel fetches a pixel and no arithmetic: a GPU drawn
// in software holds 60 frames a second with it at 2560x1440.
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
    gl.uniform1i(gl.getUniformLocation(program, "columns"), 1);
    gl.uniform1i(gl.getUniformLocation(program, "rows"), 2);
    var lookups = [gl.createTexture(), gl.createTexture()];
    for (var t = 0; t < 2; t++) {
      gl.activeTexture(gl.TEXTURE1 + t);
      gl.bindTexture(gl.TEXTURE_2D, lookups[t]);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    }
    gl.activeTexture(gl.TEXTURE0);
    Module["veldraneGpu"] = { gl: gl, texture: texture, lookups: lookups, w: 0, h: 0,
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
    // columns, rows: the texel each window column and row shows, -1 over the bars, in a
    // texture row each (WebGL's drawing buffer is no larger than its textures). The words are
    // B, G, R and an unused byte in memory order.
    var fragment = [
      "#version 300 es",
      "precision highp float;",
      "precision highp int;",
      "uniform highp sampler2D picture;",
      "uniform highp isampler2D columns;",
      "uniform highp isampler2D rows;",
      "uniform int window_h;",
      "out vec4 colour;",
      "void main() {",
      "ivec2 d = ivec2(gl_FragCoord.xy);",
      "int x = texelFetch(columns, ivec2(d.x, 0), 0).r;",
      "int y = texelFetch(rows, ivec2(window_h - 1 - d.y, 0), 0).r;",
      "colour = x < 0 || y < 0 ? vec4(0.0, 0.0, 0.0, 1.0) : vec4(texelFetch(picture, ivec2(x, y), 0).bgr, 1.0);",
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

  // The texel of each window column and row.
  web_gpu_lookups: function (columns, columnCount, rows, rowCount) {
    var g = Module["veldraneGpu"];
    var gl = g.gl;
    var maps = [[columns, columnCount], [rows, rowCount]];
    for (var t = 0; t < 2; t++) {
      gl.activeTexture(gl.TEXTURE1 + t);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.R32I, maps[t][1], 1, 0, gl.RED_INTEGER, gl.INT,
                    HEAP32.subarray(maps[t][0] >> 2, (maps[t][0] >> 2) + maps[t][1]));
    }
    gl.activeTexture(gl.TEXTURE0);
  },

  // Uploads a w x h picture of 32-bit words and draws the whole window from it; with no
  // pixels, draws from the picture already up.
  web_gpu_draw: function (pixels, w, h, windowW, windowH) {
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
    gl.viewport(0, 0, windowW, windowH);
    gl.uniform1i(g.windowH, windowH);
    gl.drawArrays(gl.TRIANGLES, 0, 3);
  },

  web_gpu_close: function () {
    var g = Module["veldraneGpu"];
    if (g) {
      g.gl.deleteTexture(g.texture);
      g.lookups.forEach(function (t) { g.gl.deleteTexture(t); });
    }
    Module["veldraneGpu"] = undefined;
  },
});
