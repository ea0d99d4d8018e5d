#version 440
#extension GL_GOOGLE_include_directive : require
#include "uniforms.glsl"

layout(location = 0) in vec2 currentFrameCoord;
layout(location = 1) in vec2 nextFrameCoord;
layout(location = 0) out vec4 fragColor;
layout(binding = 1) uniform sampler2D source;

void main()
{
#if defined(interpolatedFrames)
    fragColor = mix(texture(source, currentFrameCoord), texture(source, nextFrameCoord), fracFramePosition) * qt_Opacity;
#else
    fragColor = texture(source, currentFrameCoord) * qt_Opacity;
#endif
}
