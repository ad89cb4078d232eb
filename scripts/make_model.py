#!/usr/bin/env python3
"""Writes model files for the sunshine analysis: a small residential block (--example) or a
district of N buildings on a grid (--district N).

Buildings are closed boxes of surrounding triangles ("FACE"); the ground between them is the
analysed surface ("SFACE"), cut into square cells so that no analysed triangle lies under a
building. Coordinates are model units (inches, 40 per metre as the program samples), x east,
y north, z up, with the site centred on the origin. The output is ASCII and deterministic.
"""

import argparse
import math
import sys

UNITS_PER_METRE = 40
STOREY = 3 * UNITS_PER_METRE
CELL = 5 * UNITS_PER_METRE  # ground cell edge; footprints and plots are whole cells

# The residential block: (west, south, east, north) in metres, storeys.
EXAMPLE_BUILDINGS = [
    ((-50, 20, -10, 35), 18),
    ((10, 20, 50, 35), 11),
    ((-50, -25, -10, -10), 6),
    ((10, -25, 40, -10), 9),
]
EXAMPLE_SITE = (-60, -50, 60, 50)

# A district plot: building footprint inside a plot, in metres.
PLOT_WIDTH, PLOT_DEPTH = 50, 45
FOOTPRINT_WIDTH, FOOTPRINT_DEPTH = 30, 15


def box_faces(west, south, east, north, height):
    """The six sides of a box as lists of triangles, keyed by side, wound outwards."""
    def quad(a, b, c, d):
        return [(a, b, c), (a, c, d)]

    lsw, lse, lne, lnw = (west, south, 0), (east, south, 0), (east, north, 0), (west, north, 0)
    hsw, hse, hne, hnw = ((x, y, height) for x, y, _ in (lsw, lse, lne, lnw))
    return {
        "bottom": quad(lsw, lnw, lne, lse),
        "top": quad(hsw, hse, hne, hnw),
        "south": quad(lsw, lse, hse, hsw),
        "east": quad(lse, lne, hne, hse),
        "north": quad(lne, lnw, hnw, hne),
        "west": quad(lnw, lsw, hsw, hnw),
    }


def ground_rows(site, footprints):
    """Per row of ground cells, two analysed triangles per free cell, wound upwards."""
    west, south, east, north = site
    rows = []
    for y in range(south, north, CELL):
        triangles = []
        rows.append(triangles)
        for x in range(west, east, CELL):
            covered = any(fw <= x < fe and fs <= y < fn for fw, fs, fe, fn in footprints)
            if covered:
                continue
            a, b, c, d = (x, y, 0), (x + CELL, y, 0), (x + CELL, y + CELL, 0), (x, y + CELL, 0)
            triangles += [(a, b, c), (a, c, d)]
    return rows


def face_line(keyword, triangles):
    numbers = [str(v) for triangle in triangles for vertex in triangle for v in vertex]
    return " ".join([keyword] + numbers)


def metres(rect):
    return tuple(v * UNITS_PER_METRE for v in rect)


def example_layout():
    return [(metres(r), storeys) for r, storeys in EXAMPLE_BUILDINGS], metres(EXAMPLE_SITE)


def district_layout(count):
    """count buildings on a near-square grid of plots, heights cycling from 6 to 18 storeys."""
    columns = math.ceil(math.sqrt(count))
    rows = math.ceil(count / columns)
    width, depth = columns * PLOT_WIDTH, rows * PLOT_DEPTH
    # Whole cells from the centre out, so the site stays centred on the origin.
    west = -(width // 2) // 5 * 5
    south = -(depth // 2) // 5 * 5
    buildings = []
    for i in range(count):
        x0 = west + (i % columns) * PLOT_WIDTH + (PLOT_WIDTH - FOOTPRINT_WIDTH) // 2 // 5 * 5
        y0 = south + (i // columns) * PLOT_DEPTH + (PLOT_DEPTH - FOOTPRINT_DEPTH) // 2 // 5 * 5
        storeys = 6 + (7 * i) % 13
        buildings.append((metres((x0, y0, x0 + FOOTPRINT_WIDTH, y0 + FOOTPRINT_DEPTH)), storeys))
    return buildings, metres((west, south, west + width, south + depth))


def settings(args):
    return [
        ("last_set_time", "0"),
        ("unit", "0"),
        ("min_angle", "0"),
        ("min_time", "0"),
        ("is_user_define_site", "false"),
        ("province", "0"),
        ("city", "0"),
        ("season", str(args.season)),
        ("least_span", repr(args.least_span)),
        ("least_time", str(args.least_time)),
        ("ruby_time", "0"),
    ]


def model_lines(buildings, site, args, analyse_facades):
    lines = ["daruzizi model " + ("district" if args.district else "example")]
    lines += ["CONFIG %s %s" % item for item in settings(args)]
    for rect, storeys in buildings:
        for side, triangles in box_faces(*rect, storeys * STOREY).items():
            analysed = analyse_facades and side == "south"
            lines.append(face_line("SFACE" if analysed else "FACE", triangles))
    for row in ground_rows(site, [rect for rect, _ in buildings]):
        lines.append(face_line("SFACE", row))
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--example", action="store_true", help="a residential block of 4 buildings")
    mode.add_argument("--district", type=int, metavar="N", help="N buildings on a grid (up to about 380 keep the"
                      " analysed radius within the program's 28000-unit limit)")
    parser.add_argument("--facades", action="store_true",
                        help="with --district: also analyse the south facades")
    parser.add_argument("--least-span", type=float, default=1.0, help="sample spacing, metres")
    parser.add_argument("--least-time", type=int, default=5, help="sampling interval, minutes")
    parser.add_argument("--season", type=int, default=0, help="0 winter solstice, 2 great cold")
    parser.add_argument("-o", "--output", help="file to write (default: standard output)")
    args = parser.parse_args()
    if args.district is not None and args.district < 1:
        parser.error("--district needs at least one building")
    if args.facades and args.district is None:
        parser.error("--facades needs --district")

    buildings, site = example_layout() if args.example else district_layout(args.district)
    text = "\n".join(model_lines(buildings, site, args, args.facades)) + "\n"
    if args.output:
        with open(args.output, "w", encoding="ascii", newline="\n") as out:
            out.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
