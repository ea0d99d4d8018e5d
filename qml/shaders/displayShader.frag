#version 440

// Brightens a picture and mixes it with the one before.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float brightnessBoost;
    float feedbackGain;
};
layout(binding = 1) uniform sampler2D source;
layout(binding = 2) uniform sampler2D prevSource;

void main()
{
    vec4 boosted = texture(source, qt_TexCoord0) * brightnessBoost;
    fragColor = mix(boosted, texture(prevSource, qt_TexCoord0), feedbackGain) * qt_Opacity;
}
