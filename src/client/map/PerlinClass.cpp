/*
 * Turns a cell's coordinates into a ground frame number through a noise value that depends on
 * nothing but those coordinates. The constructor fills two lookup tables, and the const methods
 * afterwards only read them. count() samples Simplex2D at the middle of the cell, Simplex2D finds
 * the surrounding lattice corners, and GetN weighs the gradient of one corner. Changing a table
 * entry, a constant or the index arithmetic changes the ground drawn on the map.
 */
#include "client/map/PerlinClass.h"

#include <algorithm>
#include <cmath>

#include "client/shell/Guard.h"

namespace client {

namespace {

// The permutation of the improved-noise reference table.
constexpr std::array<int, 256> permutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// Only the first two components of the twelve gradients count.
constexpr std::array<std::array<double, 2>, 12> gradients = {{{1, 1},
                                                               {-1, 1},
                                                               {1, -1},
                                                               {-1, -1},
                                                               {1, 0},
                                                               {-1, 0},
                                                               {1, 0},
                                                               {-1, 0},
                                                               {0, 1},
                                                               {0, -1},
                                                               {0, 1},
                                                               {0, -1}}};

}  // namespace

PerlinClass::PerlinClass() {
    for (int i = 0; i < 256; ++i) perm_[i] = permutation[i];
    // The copy runs upwards from entry 255, so the table repeats the first 255 values: entry 255 is
    // overwritten with entry 0 before it is copied on, and the last value of the table never occurs.
    for (int i = 0; i < 256; ++i) perm_[i + 255] = perm_[i];
    // Keeps the remainders ready, so each entry is a valid index 0..11 into the gradients.
    for (int k = 0; k < 511; ++k) grad12_[k] = perm_[k] % 12;
}

// Needs a and b in 0..256, as Simplex2D passes them. Then m lies in 0..511, and the shift by one
// fits the last case onto entry 510 of the table; m == 0 has no entry before it and takes gradient
// 10 directly. An index outside the table makes at() throw.
double PerlinClass::GetN(int a, int b, double x, double y) const {
    return guard("PerlinClass:GetN", [&] {
        const double t = 0.5 - x * x - y * y;
        const int m = a + perm_.at(static_cast<size_t>(b));
        const int g = m == 0 ? 10 : grad12_.at(static_cast<size_t>(m - 1));
        const double t2 = t * t;
        return t2 * t2 * (gradients[g][0] * x + gradients[g][1] * y);
    });
}

double PerlinClass::Simplex2D(double x, double y) const {
    return guard("PerlinClass:Simplex2D", [&] {
        const double s = (x + y) * 0.366025403;
        // Skews the point onto a square lattice to find its cell, then t skews back to give the
        // offset from that corner. Cell (1, 0) is sampled at (1.5, 0.5): s is about 0.732, so i =
        // 2, j = 1, and both offsets are about 0.134.
        const auto i = static_cast<long long>(std::floor(x + s));
        const auto j = static_cast<long long>(std::floor(y + s));
        const double t = static_cast<double>(i + j) * 0.211324865;
        const double x0 = x + t - static_cast<double>(i);
        const double y0 = y + t - static_cast<double>(j);
        // The mask also wraps negative cells into 0..255: -1 becomes 255.
        const int wi = static_cast<int>(i & 255);
        const int wj = static_cast<int>(j & 255);
        // Two corners are summed, the near one and the diagonal one; 0.57735027 is 1 - 2 *
        // 0.211324865.
        return 70 * (GetN(wi, wj, x0, y0) + GetN(wi + 1, wj + 1, x0 - 0.57735027, y0 - 0.57735027));
    });
}

int PerlinClass::count(long long x, long long y) const {
    return guard("PerlinClass:count", [&] {
        const double n = Simplex2D(static_cast<double>(x) + 0.5, static_cast<double>(y) + 0.5);
        // Squaring drops the sign, so the frame is at least 1. With n = 0.6 or -0.6, 0.36 * 20 =
        // 7.2 gives frame 8; from |n| = 1 upwards the clamp holds it at 20.
        const int frame = static_cast<int>(std::floor(n * n / frequency)) + 1;
        return std::clamp(frame, 0, imgesFramesCount);
    });
}

}  // namespace client
