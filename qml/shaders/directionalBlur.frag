#version 440

// Smears a picture along a line of a few pixels, for which five filtered samples are enough. Their weights add
// up to more than one, so that a thin line keeps its brightness and gains a halo.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 extent;
};
layout(binding = 1) uniform sampler2D source;

vec4 pairAt(float share)
{
    return texture(source, qt_TexCoord0 - share * extent) + texture(source, qt_TexCoord0 + share * extent);
}

void main()
{
    fragColor = (0.65 * texture(source, qt_TexCoord0) + 0.2 * pairAt(0.25) + 0.1 * pairAt(0.5)) * qt_Opacity;
}
