# Settings Debian's emscripten needs to build this tree; sourced by the web edition's scripts.
# emcc runs the first python3 on PATH otherwise.
export EMSDK_PYTHON=/usr/bin/python3
# The optimiser's JS passes find acorn and friends only here.
export NODE_PATH=/usr/share/nodejs
