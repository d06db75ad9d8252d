"""Writes the whole asset tree under assets/ (deterministic: fixed seeds, no timestamps)."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import contact  # noqa: E402
import scenes  # noqa: E402
import sounds  # noqa: E402
import ui  # noqa: E402


def main():
    ui.build_font()
    composites = {}
    for n in range(1, 11):
        bg, ov, objs = scenes.build_level(n)
        composites[n] = scenes.composite(n, bg, ov, objs)
    ui.build_menus()
    ui.build_hud_and_panels()
    ui.build_level_select(composites)
    sounds.build()
    contact.build()


if __name__ == "__main__":
    main()
