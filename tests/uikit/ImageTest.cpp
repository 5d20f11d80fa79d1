/*
 * Checks image lookup by name, encoding and decoding, scaling, cap stretching and the direction of
 * arcs. The lookup test writes solid-colour PNG files to a temporary folder that stands in for the
 * bundle, while the others draw into an image context and compare single pixels of the result.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/uikit/GraphicsContext.h"
#include "platform/uikit/Image.h"
#include "tests/support/home/TempHome.h"
#include "tests/support/ui/UiDriver.h"

using namespace ui;
namespace fs = std::filesystem;

namespace {
// Points the process-wide bundle directory at a temporary folder for as long as the object lives.
// The path is initialised from the folder object, so that member has to stay declared first.
struct TempImages {
    testsupport::TempDir tmp{"uikit-images"};
    fs::path dir = tmp.path();
    TempImages() { Image::setBundleImageDirectory(dir.string()); }
    ~TempImages() { Image::setBundleImageDirectory(""); }
    void write(const std::string& name, int w, int h, const Color& c) {
        ASSERT_TRUE(Image::imageWithColor(c, {double(w), double(h)})
                        ->writePNGToFile((dir / name).string()));
    }
};
}  // namespace

TEST(UikitImage, NamedImagesWithAndWithoutExtensionAndScale) {
    test::UiDriver d;
    TempImages t;
    t.write("btnRed.png", 120, 40, Color::redColor());
    t.write("logo.png", 50, 20, Color::blueColor());
    t.write("logo@2x.png", 100, 40, Color::blueColor());
    t.write("liucheng_1@2x.png", 120, 120, Color::greenColor());

    struct Case {
        const char* name;
        double w, h, scale;
    };
    // For "logo" the double-scale file wins over the plain one: 100 by 40 pixels at scale 2 are 50
    // by 20 points. That equals the plain file's size, so only the scale shows which was loaded.
    for (const Case& c :
         {Case{"btnRed", 120, 40, 1}, Case{"btnRed.png", 120, 40, 1}, Case{"logo", 50, 20, 2},
          Case{"logo.png", 50, 20, 2}, Case{"liucheng_1@2x.png", 60, 60, 2}}) {
        ImagePtr img = Image::imageNamed(c.name);
        ASSERT_NE(img, nullptr) << c.name;
        EXPECT_EQ(img->size(), (Size{c.w, c.h})) << c.name;
        EXPECT_EQ(img->scale(), c.scale) << c.name;
    }
    EXPECT_EQ(Image::imageNamed("missing"), nullptr);
    EXPECT_EQ(Image::imageNamed(""), nullptr);
}

TEST(UikitImage, EncodingScalingAndStretching) {
    test::UiDriver d;
    ImageContext ctx({64, 64});
    // Sixteen stripes of 4 points fill the 64-point width, with red rising by 1/16 per stripe, so
    // a pixel's colour tells its column.
    for (int i = 0; i < 16; ++i) {
        ctx.context().setFillColor(Color::colorWithRed(i / 16.0, 1 - i / 16.0, 0.5));
        ctx.context().fillRect(Rect(i * 4, 0, 4, 64));
    }
    ctx.context().setStrokeColor(Color::blackColor());
    ctx.context().strokeLine({0, 0}, {64, 64});
    ImagePtr img = ctx.image();
    ns::Data png = img->PNGRepresentation();
    ASSERT_FALSE(png.empty());
    ImagePtr back = Image::imageWithData(png);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->size(), (Size{64, 64}));
    EXPECT_EQ(back->colorAtPixel(0, 32).red, img->colorAtPixel(0, 32).red);

    ns::Data high = img->JPEGRepresentation(0.9), low = img->JPEGRepresentation(0.00001);
    ASSERT_FALSE(high.empty());
    ASSERT_FALSE(low.empty());
    EXPECT_LT(low.size(), high.size());
    EXPECT_EQ(Image::imageWithData(ns::Data{1, 2, 3}), nullptr);

    ImagePtr small = img->scaledToSize({16, 8});
    EXPECT_EQ(small->pixelWidth(), 16);
    EXPECT_EQ(small->pixelHeight(), 8);

    ImagePtr caps = img->stretchableImageWithLeftCapWidth(60, 20);
    EXPECT_EQ(caps->leftCapWidth(), 60);
    EXPECT_EQ(caps->topCapHeight(), 20);
    EXPECT_EQ(caps->size(), img->size());
    // Drawn wider, the left cap keeps its pixels.
    ImageContext wide({300, 64});
    wide.context().drawImage(*caps, Rect(0, 0, 300, 64));
    ImagePtr out = wide.image();
    // Column 298 of 300 lies 2 from the right edge, as column 62 of 64 does, so the right cap must
    // keep its colour too.
    EXPECT_NEAR(out->colorAtPixel(2, 40).red, img->colorAtPixel(2, 40).red, 0.02);
    EXPECT_NEAR(out->colorAtPixel(298, 40).red, img->colorAtPixel(62, 40).red, 0.05);
}

TEST(UikitDrawing, ArcsSweepClockwiseOnScreenWithFlagZero) {
    test::UiDriver d;
    ImageContext ctx({40, 40});
    GraphicsContext& g = ctx.context();
    g.setFillColor(Color::whiteColor());
    g.beginPath();
    g.moveToPoint(20, 20);
    // The end angle works out to a quarter turn less a quarter turn, 0, so the arc runs from
    // twelve o'clock to three o'clock. With y growing downwards, a rising angle turns clockwise.
    g.addArc(20, 20, 18, -M_PI / 2, 0.25 * 2 * M_PI - M_PI / 2, 0);
    g.closePath();
    g.fillPath();
    ImagePtr img = ctx.image();
    EXPECT_GT(img->colorAtPixel(28, 12).alpha, 0.9);  // upper right quarter filled
    EXPECT_LT(img->colorAtPixel(12, 12).alpha, 0.1);  // upper left empty
    EXPECT_LT(img->colorAtPixel(28, 28).alpha, 0.1);  // lower right empty
}
