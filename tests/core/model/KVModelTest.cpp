#include <gtest/gtest.h>

#include "core/model/KVModel.h"
#include "core/model/KVModels.h"
#include "platform/uikit/Image.h"

using namespace core;

namespace {

TEST(KVModelTest, RowAndPhotoFields) {
    KVModel m;
    EXPECT_EQ(m.takeType(), 0);
    EXPECT_EQ(m.takeImage(), nullptr);
    m.setLeftStr("卡号");
    m.setRightStr("6222 **** 7890");
    m.setRightColor(ui::Color::redColor());
    m.setRemark1("/9j/4AAQ");
    m.setTakeType(3);
    auto image = ui::Image::imageWithColor(ui::Color::whiteColor(), {2, 2});
    m.setTakeImage(image);
    const KVModel copy = m;
    EXPECT_EQ(copy.leftStr() + copy.rightStr(), "卡号6222 **** 7890");
    EXPECT_EQ(copy.rightColor(), ui::Color::redColor());
    EXPECT_TRUE(copy.leftColor().isClear());
    EXPECT_EQ(copy.remark1(), "/9j/4AAQ");
    EXPECT_EQ(copy.takeType(), 3);
    EXPECT_EQ(copy.takeImage(), image);

    KVModels kv;
    kv.setKeyText("k");
    kv.setValueText("v");
    kv.setKeyColor(ui::Color::blueColor());
    EXPECT_EQ(kv.keyText() + kv.valueText(), "kv");
    EXPECT_EQ(kv.keyColor(), ui::Color::blueColor());
}

}  // namespace
