#version 440
#extension GL_GOOGLE_include_directive : require
#include "uniforms.glsl"

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

#if defined(fill_Flat)

vec4 fill()
{
    return color;
}

#else

const float pi = 3.14159265359;

// Where this fragment lies between the two colours, from 0 to 1.
float gradientIndex()
{
#if defined(fill_Linear)
    vec2 turned = mat2(rotationColumn0.xy, rotationColumn1.xy) * (vTexCoord - pivotPoint - 0.5);
    return clamp(turned.x * scale, -0.5, 0.5) + 0.5;
#elif defined(fill_Radial)
    float radius = 2.0 * distance(vTexCoord, 2.0 * pivotPoint);
    return clamp((radius - innerRadius) / (outerRadius - innerRadius), 0.0, 1.0);
#elif defined(fill_Conical)
    vec2 fromCentre = (vTexCoord - 0.5) * 2.0;
    float direction = atan(fromCentre.y, fromCentre.x) - angle;
    float wrapped = mod(direction * numberOfCones + pi, 2.0 * pi) - pi;
    return pow(abs(wrapped / pi), curve);
#endif
}

float reshape(float t)
{
#if defined(curve_linear)
    return t;
#elif defined(curve_cubic)
    float f = 2.0 * t - 2.0;
    return t < 0.5 ? 4.0 * t * t * t : 0.5 * f * f * f + 1.0;
#elif defined(curve_sine)
    return 0.5 * (1.0 - cos(pi * t));
#elif defined(curve_smoothstep)
    return smoothstep(0.0, 1.0, t);
#endif
}

vec4 hash(vec2 p)
{
    vec4 q = fract(p.xyxy * vec4(443.897, 441.423, 437.195, 444.129));
    q += dot(q, q.wzxy + 19.19);
    return fract((q.xxyz + q.yzzw) * q.zywx);
}

vec4 fill()
{
    vec4 noise = 1.0 - 2.0 * hash(vTexCoord);
    vec4 straight = mix(color, color2, reshape(gradientIndex())) + noise * dither;
    return vec4(straight.rgb * straight.a, straight.a);
}

#endif

void main()
{
#if defined(variant_opacity)
    fragColor = fill() * qt_Opacity;
#else
    fragColor = fill();
#endif
}
