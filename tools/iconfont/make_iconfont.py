#!/usr/bin/env python3
"""Makes the application's own icon font "tgnicofont" from Font Awesome.

Four glyphs are taken from the Font Awesome font and placed at the code points the style table
names (plus, check mark, minus, play). The copyright and licence records of the source font
(SIL Open Font License) are kept, as that licence asks of a modified font.

usage: make_iconfont.py <fontawesome-webfont.ttf> <tgnicofont.ttf>
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

FAMILY = "tgnicofont"

# target code point -> Font Awesome code point
GLYPHS = {
    0x009E: 0xF067,  # plus
    0x00A9: 0xF00C,  # check mark
    0x00B0: 0xF068,  # minus
    0x00E4: 0xF04B,  # play
}

KEPT_NAME_IDS = (0, 13, 14)  # copyright, licence text, licence address


def main(source, target):
    font = TTFont(source, recalcTimestamp=False)
    source_cmap = font.getBestCmap()
    mapping = {}
    for target_cp, source_cp in GLYPHS.items():
        if source_cp not in source_cmap:
            sys.exit("make_iconfont: U+%04X is missing from %s" % (source_cp, source))
        mapping[target_cp] = source_cmap[source_cp]

    options = subset.Options()
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.layout_features = []
    subsetter = subset.Subsetter(options)
    subsetter.populate(glyphs=sorted(set(mapping.values())))
    subsetter.subset(font)

    cmap = newTable("cmap")
    cmap.tableVersion = 0
    cmap.tables = []
    for platform, encoding in ((0, 3), (3, 1)):
        table = CmapSubtable.newSubtable(4)
        table.platformID = platform
        table.platEncID = encoding
        table.language = 0
        table.cmap = dict(mapping)
        cmap.tables.append(table)
    font["cmap"] = cmap

    names = font["name"]
    names.names = [n for n in names.names if n.nameID in KEPT_NAME_IDS]
    for name_id, text in ((1, FAMILY), (2, "Regular"), (3, FAMILY + " 1.0"), (4, FAMILY),
                          (5, "Version 1.0"), (6, FAMILY)):
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)

    os2 = font["OS/2"]
    os2.usFirstCharIndex = min(mapping)
    os2.usLastCharIndex = max(mapping)

    font.save(target)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
