#pragma once

#include <gp/Geometry.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace KV::GP {
class Stream;
}

namespace KV::UIA {

/// What travels with a picture beside its pixels.
struct PictureProperties {
    enum FrameLayout : std::int32_t { Vertical = 1, Horizontal = 2 };

    bool hasAlpha = false;
    std::int32_t frameLayout = Vertical; ///< Any other value puts the frames side by side
    std::int32_t frameCount = 0;         ///< 0 counts as 1
    std::int32_t flags = 0;
    std::int32_t propertyA = 0;
    std::int32_t propertyB = 0;
    std::int32_t propertyC = 0;
    std::int32_t propertyD = 0;

    bool operator==(const PictureProperties&) const = default;
};

/// An image of 0xAARRGGBB pixels, not premultiplied, in rows from top to bottom with no gap. GUI thread only.
class Picture : public PictureProperties {
public:
    /// Room in front of the pixels for a bitmap header, so that drawing allocates nothing.
    static constexpr std::uint32_t headerSize = 40;

    Picture() = default;
    virtual ~Picture() = default;

    virtual void setHasAlpha(bool value) { set(hasAlpha, value); }
    virtual void setHorizontalFrames(bool value) { set<std::int32_t>(frameLayout, value ? Horizontal : Vertical); }
    virtual void setFrameLayout(std::int32_t value) { set(frameLayout, value); }
    virtual void setFrameCount(std::int32_t value) { set(frameCount, value); }
    virtual void setFlag0(bool value) { set(flags, value ? flags | 1 : flags & 2); }
    virtual void setFlag1(bool value) { set(flags, value ? flags | 2 : flags & 1); }
    virtual void setPropertyA(std::int32_t value) { set(propertyA, value); }
    virtual void setPropertyB(std::int32_t value) { set(propertyB, value); }
    virtual void setPropertyC(std::int32_t value) { set(propertyC, value); }
    virtual void setPropertyD(std::int32_t value) { set(propertyD, value); }

    /// The properties alone, not the pixels. A stream that ends early gives false and changes nothing.
    virtual bool readFromStream(GP::Stream& stream);
    virtual bool writeToStream(GP::Stream& stream) const;

    /// Makes room for that many pixels without setting the size. A larger buffer is kept unless `shrink`. A size that
    /// no buffer can have gives false and changes nothing.
    virtual bool allocate(std::uint32_t width, std::uint32_t height, bool shrink);

    /// Leaves the pixels undefined.
    bool resize(std::int32_t width, std::int32_t height, bool shrink);

    std::int32_t width() const { return size.width; }
    std::int32_t height() const { return size.height; }
    int frameWidth() const;
    int frameHeight() const;

    bool hasBuffer() const { return buffer != nullptr; }
    std::uint32_t bufferSize() const { return allocatedBytes; }
    std::span<std::uint32_t> pixels() { return {firstPixel(), pixelCount()}; }
    std::span<const std::uint32_t> pixels() const { return {firstPixel(), pixelCount()}; }

    /// The `headerSize` bytes in front of the pixels: scratch space of whoever draws the picture.
    void* headerArea() const { return buffer.get(); }

    bool clipActive = false;
    GP::Rect clipRect;
    GP::Point origin;

protected:
    virtual void onPropertiesChanged() {}

private:
    template <class Value>
    void set(Value& property, Value value)
    {
        property = value;
        onPropertiesChanged();
    }

    std::uint32_t* firstPixel() const { return buffer ? buffer.get() + headerSize / sizeof(std::uint32_t) : nullptr; }
    std::size_t pixelCount() const { return std::size_t(size.width) * std::size_t(size.height); }

    std::unique_ptr<std::uint32_t[]> buffer;
    std::uint32_t allocatedBytes = 0;
    GP::Size size;
};

} // namespace KV::UIA
