#version 440

// Smears a picture along a line: the mean of `sampleCount` points spaced `spacing` apart (in texture coordinates) on a
// line through the middle of the pixel. Every point has the same share and the shares add up to one, so a smeared
// line spreads its light and gains none.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 spacing;
    float sampleCount;
};
layout(binding = 1) uniform sampler2D source;

// Older shading languages want loops of a fixed length.
const int mostSamples = 64;

void main()
{
    vec2 first = qt_TexCoord0 - 0.5 * (sampleCount - 1.0) * spacing;
    vec4 sum = vec4(0.0);
    for (int index = 0; index < mostSamples; ++index) {
        if (float(index) >= sampleCount)
            break;
        sum += texture(source, first + float(index) * spacing);
    }
    fragColor = sum / sampleCount * qt_Opacity;
}
