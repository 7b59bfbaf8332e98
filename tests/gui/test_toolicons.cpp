// The toolbar's pictures are drawn by the program: each must show something at every size the
// toolbars use, differ from the others, and turn grey when its button is disabled.
#include "app/ui/toolicons.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <set>

namespace zelt {
namespace {

int OpaquePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

bool HasColour(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) > 0 && (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))) return true;
        }
    return false;
}

TEST(ToolIcons, EveryGlyphDrawsDistinctlyAtEachSizeAndGreysWhenDisabled) {
    const ToolGlyph glyphs[] = {ToolGlyph::NewFile, ToolGlyph::Open, ToolGlyph::Save,
                                ToolGlyph::Read,    ToolGlyph::Port, ToolGlyph::Write,
                                ToolGlyph::About,   ToolGlyph::Close};
    for (const int size : {16, 24, 32}) {
        std::set<QByteArray> seen;
        for (const ToolGlyph g : glyphs) {
            SCOPED_TRACE(testing::Message() << "glyph " << int(g) << " at " << size);
            const QIcon icon = ToolIcon(g);
            const QImage normal =
                icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(normal.size(), QSize(size, size));
            // Something covering a fair part of the square, never all of it.
            EXPECT_GT(OpaquePixels(normal), size * size / 10);
            EXPECT_LT(OpaquePixels(normal), size * size);
            const QImage disabled = icon.pixmap(QSize(size, size), QIcon::Disabled)
                                        .toImage()
                                        .convertToFormat(QImage::Format_ARGB32);
            EXPECT_FALSE(HasColour(disabled));
            if (g != ToolGlyph::NewFile && g != ToolGlyph::Close) {
                EXPECT_TRUE(HasColour(normal));
            }
            seen.insert(QByteArray(reinterpret_cast<const char*>(normal.constBits()),
                                   int(normal.sizeInBytes())));
        }
        EXPECT_EQ(seen.size(), std::size(glyphs));
    }
}

}  // namespace
}  // namespace zelt
