"""Checks the generated tree: every asset the game names loads, and every level can be completed.

Completable: each object has a 16 x 16 tappable square inside the play band
(0 < x < 1024, 115 < y < 620, design units, y up) that no other object's box covers.
Hit boxes are the object image's size at scale 1.0 centred on its position.
"""
import os
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(__file__))
import levels  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets"))
MIN_SIDE = 16
MAX_ICON = 90  # a panel slot window is about 88 x 80


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    return struct.unpack(">II", head[16:24])


def boxes_of(n):
    out = []
    for k, (x, y) in enumerate(levels.OBJECT_POS[n], start=1):
        w, h = png_size(os.path.join(ROOT, levels.object_path(n, k)))
        out.append((x - w / 2, y - h / 2, x + w / 2, y + h / 2, w, h))
    return out


def free_square(k, boxes):
    """Find a MIN_SIDE square inside box k and the play band that no other box touches."""
    x0, y0, x1, y1 = boxes[k][:4]
    lo_x, hi_x = max(x0, levels.PLAY_X[0] + 0.5), min(x1, levels.PLAY_X[1] - 0.5)
    lo_y, hi_y = max(y0, levels.PLAY_Y[0] + 0.5), min(y1, levels.PLAY_Y[1] - 0.5)
    others = [b for i, b in enumerate(boxes) if i != k]
    step = 1.0
    y = lo_y
    while y + MIN_SIDE <= hi_y:
        x = lo_x
        while x + MIN_SIDE <= hi_x:
            if not any(x < b[2] and x + MIN_SIDE > b[0] and y < b[3] and y + MIN_SIDE > b[1] for b in others):
                return (x, y)
            x += step
        y += step
    return None


def check_levels():
    bad = []
    for n in range(1, 11):
        boxes = boxes_of(n)
        for k in range(10):
            w, h = boxes[k][4], boxes[k][5]
            scale = levels.ICON_START_SCALE[n][k % 5] if k < 5 else 1.0
            if max(w, h) * max(scale, 1.0) > MAX_ICON:
                bad.append("level %d object %d: %dx%d too big for its panel slot" % (n, k + 1, w, h))
            if free_square(k, boxes) is None:
                bad.append("level %d object %d: no free %dx%d tappable square in the play band"
                           % (n, k + 1, MIN_SIDE, MIN_SIDE))
    return bad


def expected_paths():
    p = ["fonts/arial.ttf", "main_screen/MainScreen_bg.png", "loading_landscape.png", "Loadinddot.png",
         "Loadindbar_1.png", "Loadindbar_2.png", "main_screen/name/Frostmere.png", "main_screen/name/Vesk.png",
         "main_screen/Santa_Hat.png", "main_screen/btns/play.png", "main_screen/btns/sound.png",
         "main_screen/btns/mute.png", "main_screen/btns/pause.png", "mmore_btn.png",
         "main_screen/Partical/Snow.plist", "level_screen/bg.png", "level_screen/btns/home.png",
         "level_screen/btns/next.png", "level_screen/btns/previous.png", "level_1/menu.png",
         "level_1/Object Panel.png", "level_1/score.png", "level_1/time.png", "level_1/hint.png",
         "Partical/Object_Found_plist.plist", "GameOver/GameOver_panel.png", "GameOver/txt.png",
         "GameOver/home.png", "GameOver/refresh.png", "Pause_screen/Pause_txt.png", "Pause_screen/resume.png",
         "Level_Complit/Levelcomplet_txt.png", "Level_Complit/next.png",
         "Sound/Mainscreen.mp3", "Sound/Right.mp3", "Sound/Wrong.mp3", "Sound/Hints.mp3", "Sound/Button.mp3",
         "Sound/Button_press.mp3", "Sound/Butoon_press.mp3", "Sound/Level_Selection.mp3",
         "Sound/mantle_clock_quick_tick_tock.mp3", "Sound/Level fail.mp3", "Sound/Level complete.mp3",
         "Hints.mp3", "Button_press.mp3"]
    p += ["main_screen/santa/Santa_%d.png" % k for k in range(1, 13)]
    p += ["main_screen/frostmere_tree/frostmeretree_%d.png" % k for k in range(1, 4)]
    p += ["main_screen/santa_face/SantaFace_%d.png" % k for k in range(1, 4)]
    p += ["main_screen/light/Light_%d.png" % k for k in range(1, 3)]
    p += ["level_screen/levels/Level_%d.png" % k for k in range(1, 11)]
    for n in range(1, 11):
        p += [levels.bg_path(n), levels.overlay_path(n)] + [levels.object_path(n, k) for k in range(1, 11)]
    return p


def check_tree():
    bad = []
    for rel in expected_paths():
        path = os.path.join(ROOT, rel)
        if not os.path.isfile(path):
            bad.append("missing: " + rel)
            continue
        try:
            if rel.endswith(".png"):
                w, h = png_size(path)
                if rel.endswith("bg.png") and (w, h) != (1024, 768):
                    bad.append("%s: %dx%d, want 1024x768" % (rel, w, h))
            elif rel.endswith(".mp3"):
                r = subprocess.run(["mpg123", "-q", "-t", path], capture_output=True)
                if r.returncode != 0:
                    bad.append("mp3 does not decode: " + rel)
            elif rel.endswith(".plist"):
                root = ET.parse(path).getroot()
                d = root.find("dict")
                if root.tag != "plist" or d is None:
                    bad.append("plist without root dict: " + rel)
                else:
                    keys = [e.text for e in d if e.tag == "key"]
                    tex = keys.index("texture") if "texture" in keys else -1
                    if tex >= 0:
                        t = list(d)[2 * tex + 1].text
                        if not os.path.isfile(os.path.join(ROOT, t)):
                            bad.append("%s: texture %s missing" % (rel, t))
        except Exception as e:  # one clear line per broken file
            bad.append("%s: %s" % (rel, e))
    return bad


def main():
    bad = check_tree() + check_levels()
    for b in bad:
        print("FAIL", b)
    if bad:
        return 1
    print("ok: %d asset files load; all 10 levels completable (each object has a free %dx%d tap square)"
          % (len(expected_paths()), MIN_SIDE, MIN_SIDE))
    return 0


if __name__ == "__main__":
    sys.exit(main())
