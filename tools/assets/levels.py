"""The ten levels: file names, object centres (design units, y up) and what each object is.

objectPos values are the game's level tables; keep them in step with the level content.
Each object entry is (kind, long side in px, optional main colour override).
"""

PLAY_X = (0, 1024)
PLAY_Y = (115, 620)
TEST_ORDER = (1, 6, 2, 7, 3, 8, 4, 9, 5, 10)

OBJECT_POS = {
    1: [(418, 459), (758, 419), (265, 420), (218, 147), (101, 204),
        (805, 591), (853, 247), (472, 202), (558, 496), (253, 265)],
    2: [(217, 152), (693, 351), (473, 620), (53, 272), (374, 228),
        (135, 426), (487, 298), (70, 542), (958, 347), (614, 449)],
    3: [(703, 143), (281, 188), (443, 249), (762, 338), (154, 377),
        (138, 571), (855, 587), (79, 160), (877, 436), (324, 351)],
    4: [(960, 340), (370, 146), (534, 279), (662, 175), (571, 391),
        (974, 154), (208, 141), (988, 269), (796, 169), (115, 314)],
    5: [(702, 345), (316, 282), (383, 619), (208, 416), (111, 169),
        (42, 588), (994, 566), (588, 617), (966, 145), (460, 492)],
    6: [(560, 336), (954, 159), (38, 149), (42, 456), (328, 571),
        (754, 533), (999, 441), (575, 526), (759, 595), (43, 308)],
    7: [(238, 278), (957, 163), (535, 255), (523, 496), (158, 220),
        (670, 638), (106, 566), (741, 371), (409, 583), (188, 315)],
    8: [(940, 586), (224, 554), (154, 240), (659, 577), (369, 219),
        (34, 560), (723, 487), (124, 427), (292, 584), (873, 429)],
    9: [(980, 375), (204, 242), (264, 521), (726, 386), (952, 165),
        (96, 426), (230, 166), (141, 571), (580, 585), (742, 525)],
    10: [(556, 513), (385, 259), (154, 328), (65, 193), (494, 150),
         (307, 479), (115, 530), (884, 307), (284, 326), (751, 162)],
}

ICON_START_SCALE = {
    1: [1.0] * 5, 2: [0.5, 1.0, 1.0, 1.0, 0.5], 3: [1.0] * 5, 4: [1.0] * 5, 5: [1.0] * 5,
    6: [0.5, 1.0, 1.0, 1.0, 1.0], 7: [1.0, 0.5, 1.0, 1.0, 0.5], 8: [1.0, 1.0, 0.7, 1.0, 0.5],
    9: [1.0, 0.8, 0.8, 1.0, 1.0], 10: [1.0] * 5,
}

OBJECTS = {
    1: [("bell", 60), ("stocking", 62), ("candy_cane", 62), ("gift", 60), ("teddy", 62),
        ("star", 56), ("mug", 56), ("ornament", 54), ("santa_hat", 60), ("candle", 62)],
    2: [("sled", 66), ("lantern", 62), ("snowflake", 58), ("boot", 58), ("snowman", 64),
        ("mitten", 56), ("key", 60), ("wreath", 60), ("scarf", 60), ("horn", 62)],
    3: [("toy_car", 64), ("drum", 60), ("soldier", 66), ("crown", 58), ("teddy", 62),
        ("star", 56), ("horn", 60), ("bow", 58), ("book", 58), ("gift", 58)],
    4: [("teapot", 62), ("cookie", 56), ("gingerbread", 62), ("cupcake", 60), ("apple", 54),
        ("mug", 56), ("lollipop", 60), ("candy_cane", 60), ("pretzel", 58), ("bell", 56)],
    5: [("fish", 62), ("skate", 62), ("snowflake", 56), ("mitten", 58), ("sled", 66),
        ("star", 54), ("moon", 54), ("lantern", 58), ("boot", 56), ("scarf", 62)],
    6: [("axe", 64), ("pine_cone", 60), ("acorn", 54), ("lantern", 62), ("feather", 62),
        ("wreath", 60), ("candy_cane", 54), ("holly", 58), ("star", 50), ("mushroom", 56)],
    7: [("crown", 60), ("key", 60), ("snow_globe", 62), ("heart", 58), ("watch", 60),
        ("candle", 84), ("snowflake", 58), ("ornament", 56), ("bell", 58), ("star", 56)],
    8: [("lantern", 60), ("umbrella", 60), ("pretzel", 58), ("santa_hat", 60), ("apple", 54),
        ("star", 54), ("mug", 56), ("gingerbread", 62), ("bell", 56), ("mitten", 58)],
    9: [("key", 58), ("book", 60), ("glasses", 62), ("watch", 58), ("horseshoe", 58),
        ("envelope", 60), ("teddy", 62), ("umbrella", 62), ("feather", 60), ("ornament", 54)],
    10: [("moon", 62), ("gift", 58), ("stocking", 62), ("lantern", 60), ("sled", 66),
         ("star", 56), ("snowflake", 56), ("wreath", 60), ("candy_cane", 58), ("bell", 58)],
}

THEMES = {
    1: "living room", 2: "village street", 3: "toy workshop", 4: "kitchen", 5: "frozen lake",
    6: "forest cabin", 7: "ice palace", 8: "christmas market", 9: "attic", 10: "rooftops",
}


def bg_path(n):
    if n == 1:
        return "level_1/bg.png"
    return "level_%d/Level%d_bg.png" % (n, n)


def overlay_path(n):
    if n == 1:
        return "level_1/extra_objects.png"
    return "level_%d/Level%d_extra_objects.png" % (n, n)


def object_path(n, k):
    stem = 1 if n == 2 else n
    return "level_%d/find_objects/Level%d_Obj%d.png" % (n, stem, k)


def to_image(x, y):
    """Design point (y up) to image pixel (y down) in a 1024 x 768 picture."""
    return x, 768 - y
