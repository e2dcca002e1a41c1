// big_number.h -- the unsigned integers of the exact conversions: a fixed array of limbs,
// no heap. An operation whose result would not fit keeps what fits and marks the number
// as overflowed, a mark that every number made from it carries on; the conversions check
// it, and conversion_limits.h proves that no argument they accept sets it. Private to the
// module.
#ifndef CONSOLE_IO_UTILITY_BIG_NUMBER_H
#define CONSOLE_IO_UTILITY_BIG_NUMBER_H

#include <cstdint>
#include <cstring>

namespace console_io::detail {

// An unsigned integer of up to LIMBS 32-bit limbs, least significant first. No operation
// writes past the last limb.
class BigNumber {
public:
    static constexpr int LIMBS = 128;
    static constexpr int BITS = 32 * LIMBS;

    explicit BigNumber(std::uint64_t value) {
        limbs_[0] = static_cast<std::uint32_t>(value);
        limbs_[1] = static_cast<std::uint32_t>(value >> 32);
        size_ = limbs_[1] != 0 ? 2 : (limbs_[0] != 0 ? 1 : 0);
    }

    // Copies the limbs in use only: most numbers here have a few of them.
    BigNumber(const BigNumber& other) : size_(other.size_), overflowed_(other.overflowed_) {
        std::memcpy(limbs_, other.limbs_, sizeof limbs_[0] * static_cast<std::size_t>(size_));
    }
    BigNumber& operator=(const BigNumber& other) {
        if (this == &other) {
            return *this;  // memcpy onto itself is undefined
        }
        size_ = other.size_;
        overflowed_ = other.overflowed_;
        std::memcpy(limbs_, other.limbs_, sizeof limbs_[0] * static_cast<std::size_t>(size_));
        return *this;
    }
    ~BigNumber() = default;

    // Whether an operation on this number, or on one it was made from, lost bits that did
    // not fit, or a subtraction went below zero: its value is then not to be used.
    bool overflowed() const {
        return overflowed_;
    }

    bool isZero() const {
        return size_ == 0;
    }

    std::uint64_t low64() const {
        const std::uint64_t low = size_ > 0 ? limbs_[0] : 0;
        const std::uint64_t high = size_ > 1 ? limbs_[1] : 0;
        return low | (high << 32);
    }

    int bitLength() const {
        if (size_ == 0) {
            return 0;
        }
        int bits = 32 * (size_ - 1);
        for (std::uint32_t top = limbs_[size_ - 1]; top != 0; top >>= 1) {
            ++bits;
        }
        return bits;
    }

    // this = this x factor + addend
    void multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            if (size_ == LIMBS) {
                overflowed_ = true;
            } else {
                limbs_[size_++] = static_cast<std::uint32_t>(carry);
            }
        }
    }

    void multiplyByPowerOfTen(int exponent) {
        for (; exponent >= 9; exponent -= 9) {
            multiplyAdd(1000000000, 0);
        }
        std::uint32_t factor = 1;
        for (; exponent > 0; --exponent) {
            factor *= 10;
        }
        multiplyAdd(factor, 0);
    }

    void shiftLeft(int bits) {
        if (size_ == 0 || bits <= 0) {
            return;
        }
        if (bits > BITS - bitLength()) {
            overflowed_ = true;
            bits = BITS - bitLength();  // what fits; the rest is lost
        }
        const int limbShift = bits / 32;
        const int bitShift = bits % 32;
        const int newSize = size_ + limbShift + 1 < LIMBS ? size_ + limbShift + 1 : LIMBS;
        // From the top down, so that every limb is read before it is written.
        for (int i = newSize - 1; i >= 0; --i) {
            const int from = i - limbShift;
            const std::uint32_t high = from >= 0 && from < size_ ? limbs_[from] : 0;
            const std::uint32_t low = from >= 1 && from - 1 < size_ ? limbs_[from - 1] : 0;
            limbs_[i] = bitShift == 0 ? high : (high << bitShift) | (low >> (32 - bitShift));
        }
        size_ = newSize;
        trim();
    }

    void shiftRightOne() {
        for (int i = 0; i < size_; ++i) {
            const std::uint32_t next = i + 1 < size_ ? limbs_[i + 1] : 0;
            limbs_[i] = (limbs_[i] >> 1) | (next << 31);
        }
        trim();
    }

    void setBit(int bit) {
        if (bit < 0 || bit >= BITS) {
            overflowed_ = true;
            return;
        }
        const int limb = bit / 32;
        for (; size_ <= limb; ++size_) {
            limbs_[size_] = 0;
        }
        limbs_[limb] |= std::uint32_t{1} << (bit % 32);
    }

    int compare(const BigNumber& other) const {
        if (size_ != other.size_) {
            return size_ < other.size_ ? -1 : 1;
        }
        for (int i = size_ - 1; i >= 0; --i) {
            if (limbs_[i] != other.limbs_[i]) {
                return limbs_[i] < other.limbs_[i] ? -1 : 1;
            }
        }
        return 0;
    }

    // this = this - other, where other is not larger; a larger one marks this overflowed.
    void subtract(const BigNumber& other) {
        std::uint64_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t subtrahend = (i < other.size_ ? other.limbs_[i] : 0) + borrow;
            borrow = limbs_[i] < subtrahend ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>(limbs_[i] - subtrahend);
        }
        // A borrow out of the top, or limbs of other above this number's, and other was
        // the larger.
        overflowed_ = overflowed_ || other.overflowed_ || borrow != 0 || other.size_ > size_;
        trim();
    }

    // this = this / divisor, for a nonzero divisor; returns the remainder.
    std::uint32_t divideSmall(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const std::uint64_t current = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(remainder);
    }

    // The quotient of numerator / denominator, for a nonzero denominator, a bit at a time;
    // the numerator is left with the remainder. Either one overflowed marks both results.
    friend BigNumber divide(BigNumber& numerator, const BigNumber& denominator) {
        BigNumber quotient(0);
        quotient.overflowed_ = numerator.overflowed_ || denominator.overflowed_;
        numerator.overflowed_ = quotient.overflowed_;
        const int shift = numerator.bitLength() - denominator.bitLength();
        if (shift < 0) {
            return quotient;
        }
        BigNumber multiple = denominator;
        multiple.shiftLeft(shift);
        for (int bit = shift; bit >= 0; --bit) {
            if (numerator.compare(multiple) >= 0) {
                numerator.subtract(multiple);
                quotient.setBit(bit);
            }
            multiple.shiftRightOne();
        }
        return quotient;
    }

private:
    void trim() {
        while (size_ > 0 && limbs_[size_ - 1] == 0) {
            --size_;
        }
    }

    std::uint32_t limbs_[LIMBS];
    int size_;
    bool overflowed_ = false;
};

}  // namespace console_io::detail

#endif  // CONSOLE_IO_UTILITY_BIG_NUMBER_H
