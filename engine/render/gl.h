// The one place that pulls in OpenGL: core 3.3 entry points, linked through
// the vendor-neutral dispatch library so GLX (windows) and EGL (offscreen)
// contexts both work.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
