#pragma once
#include <array>
#include <memory>

namespace client {

// The ground of the world map: each cell shows one of 20 ground pictures, chosen by a reduced
// two-dimensional simplex noise of its coordinates, so a cell looks the same every time, for every
// player, without storage. The tables are built once; the object is stateless afterwards.
class PerlinClass {
public:
    static constexpr int imgesFramesCount = 20;
    static constexpr double frequency = 1.0 / 20;

    PerlinClass();

    // The ground frame 1..20 of cell (x, y), also for cells beyond the world's edge.
    int count(long long x, long long y) const;
    double Simplex2D(double x, double y) const;
    // One lattice corner's contribution for the point's offset (x, y) from it.
    double GetN(int i, int j, double x, double y) const;

private:
    std::array<int, 511> perm_{};
    std::array<int, 511> grad12_{};
};

// Made at start-up together with the game classes; the map's cells ask it for their ground.
inline std::shared_ptr<PerlinClass> perlinNoise;

}  // namespace client
