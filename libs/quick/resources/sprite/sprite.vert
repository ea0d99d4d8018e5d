#version 440
#extension GL_GOOGLE_include_directive : require
#include "uniforms.glsl"

layout(location = 0) in vec4 qt_Vertex;
layout(location = 1) in vec2 qt_MultiTexCoord0;
layout(location = 0) out vec2 currentFrameCoord;
layout(location = 1) out vec2 nextFrameCoord;

// The coordinate along which the frames run still carries the fraction of a frame.
vec2 inSheet(float column, float row)
{
#if defined(rowMajorOrder)
    vec2 cell = vec2(floor(column), row);
#else
    vec2 cell = vec2(column, floor(row));
#endif
    return (qt_MultiTexCoord0 + cell) * vec2(columnIncrement, rowIncrement);
}

void main()
{
    currentFrameCoord = inSheet(currentColumn, currentRow);
    nextFrameCoord = inSheet(nextColumn, nextRow);
    gl_Position = qt_Matrix * qt_Vertex;
}
