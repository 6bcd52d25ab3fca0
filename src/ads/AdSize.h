#pragma once

namespace ads {

// A banner's size in density-independent units (dp); the screen size in pixels is dp times the
// screen density.
class AdSize {
public:
    AdSize(int widthDp, int heightDp) : m_widthDp(widthDp), m_heightDp(heightDp) {}

    // 300 by 250.
    static AdSize mediumRectangle() { return AdSize(300, 250); }
    // 320 by 50.
    static AdSize banner() { return AdSize(320, 50); }

    int widthDp() const { return m_widthDp; }
    int heightDp() const { return m_heightDp; }

    bool operator==(const AdSize& other) const = default;

private:
    int m_widthDp;
    int m_heightDp;
};

} // namespace ads
