/*
 * Rows of 32-bit pixels are blended, filled or copied here, with the same result at each width. A
 * public call picks the widest loop that its BlendWidth and the processor allow; that loop takes
 * whole blocks of eight or four pixels and hands the rest to the next narrower one, down to single
 * pixels. The one-pixel loops set the arithmetic, so a change to one must be made in its wider
 * versions too, or the end of a row would differ from its start. Runs of one colour work out that
 * colour's share first and pass it down the same chain. A zero or negative count writes nothing.
 */
#include "engine/render/PixelBlend.h"

#if defined(__x86_64__)  // SSE2 is part of the architecture there
#include <immintrin.h>
// Compiles in the wide loops. Without it, rows go through the one-pixel loops whatever width is
// asked for.
#define BRENVALE_BLENDS_PIXELS 1
#endif

namespace engine {

namespace {
// Clear and opaque pixels must return early because the formula loses a level on them: at a = 0 a
// target channel of 200 would become 200·255 >> 8 = 199, and at a = 255 a source channel of 200
// would do the same.
inline uint32_t blendOne(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t weight = shift == 24 ? 255 : a;
        // With a = 128, a source channel of 200 over a target of 100 gives (25600 >> 8) + (12700
        // >> 8) = 100 + 49 = 149. The two terms reach 254 at most, so no channel carries into the
        // next and OR can put them in place.
        out |= ((((s >> shift) & 0xFF) * weight >> 8) + (((d >> shift) & 0xFF) * (255 - a) >> 8)) << shift;
    }
    return out;
}

void blendByOne(uint32_t* target, const uint32_t* source, int count) {
    for (int i = 0; i < count; ++i) target[i] = blendOne(source[i], target[i]);
}

// The fill loops need this as well as the copies: they weigh all four bytes of the target at once
// and must then drop the top one.
constexpr uint32_t kColourBytes = 0x00FFFFFF;

void copyByOne(uint32_t* target, const uint32_t* source, int count) {
    for (int i = 0; i < count; ++i) target[i] = source[i] & kColourBytes;
}

// A translucent colour's own share of each channel, (s·a >> 8) (the unused byte's a·255 >> 8), and
// the weight of the target's.
struct ColourShare {
    uint32_t share;
    uint32_t weight;
};
// For 0x80C86432, a is 128 and the channels 200, 100 and 50 give 100, 50 and 25; the top byte is
// 128·255 >> 8 = 127, so the share is 0x7F643219 and the weight 127.
ColourShare shareOf(uint32_t colour) {
    const uint32_t a = colour >> 24;
    uint32_t share = (a * 255 >> 8) << 24;
    for (int shift = 0; shift < 24; shift += 8) share |= (((colour >> shift) & 0xFF) * a >> 8) << shift;
    return {share, 255 - a};
}

// Each channel's sum stays below 256: (s·a + d·(255 − a)) / 256 < 255.
void blendColourByOne(uint32_t* target, const ColourShare& colour, int count) {
    for (int i = 0; i < count; ++i) {
        const uint32_t d = target[i];
        // The share already sits in its byte positions, the top one included, so only the target's
        // part is left to add.
        uint32_t out = colour.share;
        for (int shift = 0; shift < 32; shift += 8) out += (((d >> shift) & 0xFF) * colour.weight >> 8) << shift;
        target[i] = out;
    }
}

// A translucent rectangle's colour as SDL's software renderer fills it: each channel of the target
// weighs (255 − a) / 255, truncated, and the colour adds its own c·a / 255, truncated.
struct FillShare {
    uint32_t share;   // the colour's part of each channel, the unused byte clear
    uint32_t weight;  // 255 − a
};
// Dividing by 255 can differ by one from the shift in shareOf: a channel of 255 at a = 128 gives
// 128 here and 127 there, so the two shares must not be swapped.
FillShare fillShareOf(uint32_t colour) {
    const uint32_t a = colour >> 24;
    uint32_t share = 0;
    for (int shift = 0; shift < 24; shift += 8) share |= (((colour >> shift) & 0xFF) * a / 255) << shift;
    return {share, 255 - a};
}

// The loop stops short of the top byte and the share has none, so that byte ends up zero whatever
// the target held. A channel cannot pass 255, since c·a + d·(255 − a) is at most 255·255 before
// the division.
void fillColourByOne(uint32_t* target, const FillShare& colour, int count) {
    for (int i = 0; i < count; ++i) {
        const uint32_t d = target[i];
        uint32_t out = colour.share;
        for (int shift = 0; shift < 24; shift += 8) out += (((d >> shift) & 0xFF) * colour.weight / 255) << shift;
        target[i] = out;
    }
}

#ifdef BRENVALE_BLENDS_PIXELS
// d·(255 − a) fits a sixteen-bit lane, and for every such x, x / 255 is (x · 0x8081) >> 23: the
// high half of the product, shifted by 7.
void fillColourByFour(uint32_t* target, const FillShare& colour, int count) {
    const __m128i zero = _mm_setzero_si128(), weight = _mm_set1_epi16(int16_t(colour.weight));
    // 0x8081 turns negative as an int16_t, but _mm_mulhi_epu16 reads the same bits as the unsigned
    // 32897.
    const __m128i by255 = _mm_set1_epi16(int16_t(0x8081)), colourBytes = _mm_set1_epi32(int(kColourBytes));
    const __m128i share = _mm_set1_epi32(int(colour.share));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        // For d = 200 and a weight of 127, the high half of 25400 · 32897 is 12749, and 12749 >> 7
        // = 99, which is 25400 / 255 truncated.
        const __m128i low = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), weight), by255), 7);
        const __m128i high = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), weight), by255), 7);
        // The mask has to come before the sum: the target's top byte was weighed along with the
        // colours and would otherwise stay in the result.
        const __m128i out = _mm_add_epi8(_mm_and_si128(_mm_packus_epi16(low, high), colourBytes), share);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), out);
    }
    fillColourByOne(target + i, colour, count - i);
}

// The attribute allows AVX2 instructions in this function whatever the build's flags, so it may be
// called only after hasAvx2() has returned true. AVX2 unpacks and packs within each 128-bit half,
// so packing low with high restores the pixel order without a permute.
__attribute__((target("avx2"))) void fillColourByEight(uint32_t* target, const FillShare& colour, int count) {
    const __m256i zero = _mm256_setzero_si256(), weight = _mm256_set1_epi16(int16_t(colour.weight));
    const __m256i by255 = _mm256_set1_epi16(int16_t(0x8081)), colourBytes = _mm256_set1_epi32(int(kColourBytes));
    const __m256i share = _mm256_set1_epi32(int(colour.share));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + i));
        const __m256i low =
            _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), weight), by255), 7);
        const __m256i high =
            _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), weight), by255), 7);
        const __m256i out = _mm256_add_epi8(_mm256_and_si256(_mm256_packus_epi16(low, high), colourBytes), share);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), out);
    }
    fillColourByFour(target + i, colour, count - i);
}
#endif

#ifdef BRENVALE_BLENDS_PIXELS
// Sixteen-bit lanes hold s·a and d·(255 − a) exactly (at most 255 · 255), so the shifts truncate as
// SDL's do.
void blendByFour(uint32_t* target, const uint32_t* source, int count) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255), lanes255 = _mm_set1_epi16(255);
    // _mm_set_epi16 lists the highest lane first, so 255 lands in lanes 3 and 7, the top bytes of
    // two pixels. OR with the alphas makes the weight there 255 and leaves a in the colour lanes.
    const __m128i topWeight = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero), opaque = _mm_cmpeq_epi32(alpha, full);
        // A block that is clear throughout is left unwritten, and a wholly opaque one is stored
        // without reading the target. Mixed blocks go through the arithmetic.
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        // Spreads an alpha over its pixel's four lanes: 0x00000080 becomes 0x00800080, and
        // unpacking that word with itself gives 0x0080 four times. alphaLow then serves pixels 0
        // and 1, alphaHigh pixels 2 and 3.
        const __m128i pairs = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        const __m128i alphaLow = _mm_unpacklo_epi32(pairs, pairs), alphaHigh = _mm_unpackhi_epi32(pairs, pairs);
        auto half = [&](__m128i sourceHalf, __m128i targetHalf, __m128i a) {
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sourceHalf, _mm_or_si128(a, topWeight)), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(targetHalf, _mm_sub_epi16(lanes255, a)), 8));
        };
        __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), alphaLow),
                                       half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), alphaHigh));
        // The arithmetic has the same loss at both ends as in blendOne, so opaque pixels are taken
        // whole from s and clear ones from d. No pixel is in both masks.
        out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), out);
    }
    blendByOne(target + i, source + i, count - i);
}

__attribute__((target("avx2"))) void blendByEight(uint32_t* target, const uint32_t* source, int count) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi32(255), lanes255 = _mm256_set1_epi16(255);
    const __m256i topWeight = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        const __m256i alpha = _mm256_srli_epi32(s, 24);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero), opaque = _mm256_cmpeq_epi32(alpha, full);
        // The mask has one bit for each of the 32 bytes, so all of them set reads as -1 in an int.
        if (_mm256_movemask_epi8(clear) == -1) continue;
        if (_mm256_movemask_epi8(opaque) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + i));
        const __m256i pairs = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
        // This unpacking stays within 128-bit halves just as the byte unpacking below does, so the
        // alphas line up with their own pixels.
        const __m256i alphaLow = _mm256_unpacklo_epi32(pairs, pairs), alphaHigh = _mm256_unpackhi_epi32(pairs, pairs);
        const __m256i low = _mm256_add_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), _mm256_or_si256(alphaLow, topWeight)), 8),
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(lanes255, alphaLow)), 8));
        const __m256i high = _mm256_add_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), _mm256_or_si256(alphaHigh, topWeight)), 8),
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(lanes255, alphaHigh)), 8));
        __m256i out = _mm256_packus_epi16(low, high);
        out = _mm256_blendv_epi8(_mm256_blendv_epi8(out, s, opaque), d, clear);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), out);
    }
    blendByFour(target + i, source + i, count - i);
}

void copyByFour(uint32_t* target, const uint32_t* source, int count) {
    const __m128i colour = _mm_set1_epi32(int(kColourBytes));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        // Unaligned loads and stores let a row begin at any pixel.
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_and_si128(s, colour));
    }
    copyByOne(target + i, source + i, count - i);
}

__attribute__((target("avx2"))) void copyByEight(uint32_t* target, const uint32_t* source, int count) {
    const __m256i colour = _mm256_set1_epi32(int(kColourBytes));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), _mm256_and_si256(s, colour));
    }
    copyByFour(target + i, source + i, count - i);
}

// Unlike the fill loops, this one masks nothing: the unused byte is blended too, and the share
// carries the colour's part of it.
void blendColourByFour(uint32_t* target, const ColourShare& colour, int count) {
    const __m128i zero = _mm_setzero_si128(), weight = _mm_set1_epi16(int16_t(colour.weight));
    const __m128i share = _mm_set1_epi32(int(colour.share));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), weight), 8);
        const __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), weight), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_add_epi8(_mm_packus_epi16(low, high), share));
    }
    blendColourByOne(target + i, colour, count - i);
}

__attribute__((target("avx2"))) void blendColourByEight(uint32_t* target, const ColourShare& colour, int count) {
    const __m256i zero = _mm256_setzero_si256(), weight = _mm256_set1_epi16(int16_t(colour.weight));
    const __m256i share = _mm256_set1_epi32(int(colour.share));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + i));
        const __m256i low = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), weight), 8);
        const __m256i high = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), weight), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), _mm256_add_epi8(_mm256_packus_epi16(low, high), share));
    }
    blendColourByFour(target + i, colour, count - i);
}

// The processor is asked on the first call and the answer kept, so later rows pay only for reading
// a bool.
bool hasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif
}  // namespace

bool canBlendPixels() {
#ifdef BRENVALE_BLENDS_PIXELS
    return true;
#else
    return false;
#endif
}

void blendPixels(uint32_t* target, const uint32_t* source, int count, BlendWidth width) {
#ifdef BRENVALE_BLENDS_PIXELS
    // The width is an upper limit: widest drops to four pixels without AVX2, and four never takes
    // eight.
    if (width == BlendWidth::widest && hasAvx2()) return blendByEight(target, source, count);
    if (width != BlendWidth::one) return blendByFour(target, source, count);
#endif
    (void)width;
    blendByOne(target, source, count);
}

void blendPixels(uint32_t* target, const uint32_t* source, int count) {
    blendPixels(target, source, count, BlendWidth::widest);
}

// Alpha is dropped, not applied: even a clear source pixel overwrites the target with its colour
// bytes.
void copyPixels(uint32_t* target, const uint32_t* source, int count, BlendWidth width) {
#ifdef BRENVALE_BLENDS_PIXELS
    if (width == BlendWidth::widest && hasAvx2()) return copyByEight(target, source, count);
    if (width != BlendWidth::one) return copyByFour(target, source, count);
#endif
    (void)width;
    copyByOne(target, source, count);
}

void copyPixels(uint32_t* target, const uint32_t* source, int count) {
    copyPixels(target, source, count, BlendWidth::widest);
}

void blendColour(uint32_t* target, uint32_t colour, int count, BlendWidth width) {
    const uint32_t a = colour >> 24;
    if (a == 0 || count <= 0) return;
    // An opaque colour is stored as it is, top byte included. Through the share, a channel of 255
    // would come out as 254.
    if (a == 255) {
        for (int i = 0; i < count; ++i) target[i] = colour;
        return;
    }
    const ColourShare share = shareOf(colour);
#ifdef BRENVALE_BLENDS_PIXELS
    if (width == BlendWidth::widest && hasAvx2()) return blendColourByEight(target, share, count);
    if (width != BlendWidth::one) return blendColourByFour(target, share, count);
#endif
    (void)width;
    blendColourByOne(target, share, count);
}

void blendColour(uint32_t* target, uint32_t colour, int count) { blendColour(target, colour, count, BlendWidth::widest); }

// No shortcut is needed for a clear or opaque colour, as dividing by 255 is exact at both ends.
// With a = 0 the target keeps its colours but still loses its top byte; with a = 255 the weight is
// 0 and the colour replaces the target.
void fillColour(uint32_t* target, uint32_t colour, int count, BlendWidth width) {
    if (count <= 0) return;
    const FillShare share = fillShareOf(colour);
#ifdef BRENVALE_BLENDS_PIXELS
    if (width == BlendWidth::widest && hasAvx2()) return fillColourByEight(target, share, count);
    if (width != BlendWidth::one) return fillColourByFour(target, share, count);
#endif
    (void)width;
    fillColourByOne(target, share, count);
}

void fillColour(uint32_t* target, uint32_t colour, int count) { fillColour(target, colour, count, BlendWidth::widest); }

}  // namespace engine
