#include "platform/core/assets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core_fixture.h"
#include "platform/core/menu.h"
#include "platform/core/sprite.h"

namespace platform {
namespace {

using testing::CoreTest;
using testing::png_header;

TEST(PngHeader, ReadsTheSizeAndRejectsEverythingElse) {
    const auto valid = png_header(640, 480);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::optional<Size> size;
    };
    auto edit = [&](std::size_t at, std::uint8_t v) {
        auto b = valid;
        b[at] = v;
        return b;
    };
    const std::vector<Case> cases = {
        {"valid", valid, Size{640, 480}},
        {"largest side", png_header(4096, 1), Size{4096, 1}},
        {"larger than the game takes", png_header(4097, 4096), std::nullopt},
        {"truncated in IHDR", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 20), std::nullopt},
        {"empty", {}, std::nullopt},
        {"wrong signature", edit(1, 'J'), std::nullopt},
        {"first chunk not IHDR", edit(12, 'X'), std::nullopt},
        {"IHDR of the wrong length", edit(11, 12), std::nullopt},
        {"zero width", png_header(0, 10), std::nullopt},
        {"zero height", png_header(10, 0), std::nullopt},
        {"huge", png_header(16384, 16384), std::nullopt},
        {"width with the top bit set", png_header(0x80000010u, 10), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_png_size(c.bytes), c.size);
    }
}

class AssetTest : public CoreTest {};

TEST_F(AssetTest, ImageSizeComesFromTheFileAndFollowsASwap) {
    write_png("level_1/bg.png", 1024, 768);
    write_png("Partical/star.png", 32, 16);
    auto sprite = Sprite::create("level_1/bg.png");
    EXPECT_EQ(sprite->content_size(), (Size{1024, 768}));
    sprite->set_image("Partical/star.png");
    EXPECT_EQ(sprite->image(), "Partical/star.png");
    EXPECT_EQ(sprite->content_size(), (Size{32, 16}));
    auto item = MenuItemImage::create("Partical/star.png", "level_1/bg.png", nullptr);
    EXPECT_EQ(item->content_size(), (Size{32, 16}));  // the normal image's size
    EXPECT_TRUE(trace().of("error").empty());
}

TEST_F(AssetTest, BadImagesAreZeroSizedAndReportedOncePerFile) {
    write_file("notes.png", {'h', 'e', 'l', 'l', 'o'});
    const auto whole = png_header(4, 4);
    // 18 bytes end halfway through the width field.
    write_file("cut.png", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 18));
    std::filesystem::create_directories(m_root / "folder.png");
    for (const char* file : {"missing.png", "notes.png", "cut.png", "folder.png"}) {
        SCOPED_TRACE(file);
        // The trace keeps growing over the loop, so each file is judged by the errors it adds.
        const std::size_t errors_before = trace().of("error").size();
        ::testing::internal::CaptureStderr();
        auto first = Sprite::create(file);
        auto second = Sprite::create(file);
        second->set_image(file);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(first->content_size(), (Size{}));
        EXPECT_EQ(second->content_size(), (Size{}));
        EXPECT_EQ(first->image(), file);
        const auto errors = trace().of("error");
        ASSERT_EQ(errors.size(), errors_before + 1);
        EXPECT_NE(errors.back().fields["text"].get<std::string>().find(file), std::string::npos);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(file), std::string::npos);
    }
}

TEST_F(AssetTest, ResolveJoinsTheRoot) {
    write_png("a/b.png", 1, 1);
    EXPECT_EQ(m_context->assets().resolve("a/b.png"), m_root / "a/b.png");
    EXPECT_TRUE(m_context->assets().exists("a/b.png"));
    // The folder "a" is on disk, made by write_png as the parent of b.png, but only files count as
    // existing.
    EXPECT_FALSE(m_context->assets().exists("a"));
    EXPECT_FALSE(m_context->assets().exists("a/c.png"));
}

}  // namespace
}  // namespace platform
