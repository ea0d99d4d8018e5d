/*
 * Stores a copyable callable in a fixed byte array behind a small virtual interface, through which
 * it is called, identified and destroyed without knowing its type. Copying goes through a pointer
 * to the concrete holder's static clone function, kept beside the bytes. That pointer also marks
 * the object as full or empty, so it is checked before the storage is used.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <new>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace kv {

template <typename Signature, std::size_t Capacity>
class inplace_function;

/// A function object that keeps its callable inside itself and so never allocates. The callable shares the capacity
/// with one pointer; one that does not fit is refused with std::length_error. One thread at a time.
template <typename Result, typename... Arguments, std::size_t Capacity>
class inplace_function<Result(Arguments...), Capacity> {
public:
    inplace_function() noexcept = default;

    template <typename F>
    requires(!std::same_as<F, inplace_function> && std::invocable<F&, Arguments...>) inplace_function(F callable)
    {
        // The temporary holder gives clone a source of the right type, so construction shares the
        // capacity check with copying. The callable is copied into the storage, so being movable
        // is not enough.
        const function_holder<F> source(std::move(callable));
        copyFrom(&function_holder<F>::clone, &source);
    }

    // No move constructor is declared, so a move copies too and leaves the source full.
    inplace_function(const inplace_function& other) { copyFrom(other.clone, other.storage); }

    inplace_function& operator=(const inplace_function& other)
    {
        if (this != &other) {
            // If the callable's copy constructor throws after this, the object stays empty,
            // because copyFrom sets the pointer last.
            reset();
            copyFrom(other.clone, other.storage);
        }
        return *this;
    }

    ~inplace_function() { reset(); }

    explicit operator bool() const noexcept { return clone != nullptr; }

    /// Throws std::bad_function_call when empty.
    Result operator()(Arguments... arguments) const
    {
        if (!clone)
            throw std::bad_function_call();
        return holder().invoke(std::forward<Arguments>(arguments)...);
    }

    const std::type_info& target_type() const noexcept { return clone ? holder().target_type() : typeid(void); }

    void reset() noexcept
    {
        if (clone)
            holder().~function_base();
        clone = nullptr;
    }

private:
    using Clone = std::size_t (*)(const void* source, void* destination, std::size_t capacity);

    struct function_base {
        virtual ~function_base() = default;
        virtual Result invoke(Arguments... arguments) = 0;
        virtual const std::type_info& target_type() const noexcept = 0;
    };

    template <typename F>
    struct function_holder final : function_base {
        static_assert(alignof(F) <= alignof(void*), "The storage is aligned for pointers only.");

        explicit function_holder(F held) : callable(std::move(held)) {}

        Result invoke(Arguments... arguments) override
        {
            return static_cast<Result>(callable(std::forward<Arguments>(arguments)...));
        }
        const std::type_info& target_type() const noexcept override { return typeid(F); }

        /// The bytes used, or 0 when there are too few.
        static std::size_t clone(const void* source, void* destination, std::size_t capacity)
        {
            // With 8-byte pointers and a capacity of 32, a callable of 24 bytes just fits; one of
            // 25 makes a holder of 40 and yields 0, which copyFrom turns into the exception.
            if (capacity < sizeof(function_holder))
                return 0;
            ::new (destination) function_holder(*std::launder(static_cast<const function_holder*>(source)));
            return sizeof(function_holder);
        }

        F callable;
    };

    function_base& holder() const noexcept { return *std::launder(reinterpret_cast<function_base*>(storage)); }

    void copyFrom(Clone sourceClone, const void* source)
    {
        if (sourceClone && sourceClone(source, storage, Capacity) == 0)
            throw std::length_error("The object trying to be constructed exceeds internal storage size.");
        clone = sourceClone;
    }

    Clone clone = nullptr;
    // Mutable because the const call operator may run a callable that changes its own state.
    alignas(void*) mutable std::byte storage[Capacity]{};
};

} // namespace kv
