#!/usr/bin/env python3
"""Writes model files for the sunshine analysis: a small residential block (--example), a
district of N buildings on a grid (--district N), or a town of N plots built the way real
city models are (--town N).

Grid buildings are closed boxes of surrounding triangles ("FACE"); the ground between them is
the analysed surface ("SFACE"), cut into square cells so that no analysed triangle lies under
a building. A town mixes terraces of gabled houses sharing party walls, L-shaped and rotated
flat-roofed blocks and rotated gabled halls of several heights; every polygon is triangulated
by ear clipping over vertices that exports leave on its edges, which gives sliver triangles.
Its ground runs on under the buildings, and its south-facing outer walls are analysed too.
Coordinates are model units (inches, 40 per metre as the program samples), x east, y north,
z up, with the site centred on the origin. The output is ASCII and deterministic.
"""

import argparse
import math
import random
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


TOWN_PLOT = 40  # metres; each plot of a town holds one terrace, block or hall


def ear_clip(polygon):
    """Triangles of a planar simple polygon (3D vertices in order), by ear clipping in the plane
    of its two widest axes. Vertices on a straight edge stay, as exports leave them."""
    normal = [0.0, 0.0, 0.0]
    for i, a in enumerate(polygon):
        b = polygon[(i + 1) % len(polygon)]
        normal[0] += (a[1] - b[1]) * (a[2] + b[2])
        normal[1] += (a[2] - b[2]) * (a[0] + b[0])
        normal[2] += (a[0] - b[0]) * (a[1] + b[1])
    drop = max(range(3), key=lambda axis: abs(normal[axis]))
    u, v = [axis for axis in range(3) if axis != drop]
    sign = 1 if normal[drop] > 0 else -1
    flat = [(p[u] * sign, p[v]) if drop != 1 else (p[u] * -sign, p[v]) for p in polygon]

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    def inside(p, a, b, c):
        return cross(a, b, p) >= 0 and cross(b, c, p) >= 0 and cross(c, a, p) >= 0

    left = list(range(len(polygon)))
    triangles = []
    while len(left) > 3:
        for k in range(len(left)):
            i, j, n = left[k - 1], left[k], left[(k + 1) % len(left)]
            if cross(flat[i], flat[j], flat[n]) <= 1e-9:
                continue
            others = [m for m in left if m not in (i, j, n)]
            if any(inside(flat[m], flat[i], flat[j], flat[n]) for m in others):
                continue
            triangles.append((polygon[i], polygon[j], polygon[n]))
            del left[k]
            break
        else:
            break  # only straight runs are left: nothing with an area remains
    if len(left) == 3:
        triangles.append(tuple(polygon[m] for m in left))
    return triangles


def with_edge_vertices(ring, rng):
    """The closed ring with vertices inserted on its edges: one near a corner, now and then one
    more, as modelling tools leave them."""
    out = []
    for i, a in enumerate(ring):
        b = ring[(i + 1) % len(ring)]
        out.append(a)
        for share in sorted(rng.sample([0.004, 0.5, 0.97, 0.31], rng.randint(1, 2))):
            out.append(tuple(a[k] + share * (b[k] - a[k]) for k in range(len(a))))
    return out


def prism_faces(footprint, height, rng, analyse_south, bottom):
    """A flat-roofed prism over a counter-clockwise footprint (metres): one face per wall, the
    roof and optionally the bottom, as (analysed, triangles) pairs in model units."""
    ring = with_edge_vertices(footprint, rng)
    corners = set(footprint)
    faces = []
    start = 0
    while start < len(ring):
        end = start + 1
        while ring[end % len(ring)] not in corners:
            end += 1
        run = [ring[k % len(ring)] for k in range(start, end + 1)]
        wall = [(x, y, 0) for x, y in run] + [(x, y, height) for x, y in reversed(run)]
        (ax, ay), (bx, by) = run[0], run[-1]
        faces.append((analyse_south and bx - ax > 0.5 * math.hypot(bx - ax, by - ay),
                      ear_clip(wall)))
        start = end
    faces.append((False, ear_clip([(x, y, height) for x, y in ring])))
    if bottom:
        faces.append((False, ear_clip([(x, y, 0) for x, y in reversed(ring)])))
    return faces


def gabled_faces(x0, y0, width, depth, eaves, ridge, analyse_front):
    """A house along x from x0, y0 (metres): front (south) and back walls, two gable walls and
    two roof slopes with the ridge along x, as (analysed, triangles) pairs."""
    x1, y1, ym = x0 + width, y0 + depth, y0 + depth / 2
    front = [(x0, y0, 0), (x1, y0, 0), (x1, y0, eaves), (x0, y0, eaves)]
    back = [(x1, y1, 0), (x0, y1, 0), (x0, y1, eaves), (x1, y1, eaves)]
    east = [(x1, y0, 0), (x1, y1, 0), (x1, y1, eaves), (x1, ym, ridge), (x1, y0, eaves)]
    west = [(x0, y1, 0), (x0, y0, 0), (x0, y0, eaves), (x0, ym, ridge), (x0, y1, eaves)]
    south_slope = [(x0, y0, eaves), (x1, y0, eaves), (x1, ym, ridge), (x0, ym, ridge)]
    north_slope = [(x1, y1, eaves), (x0, y1, eaves), (x0, ym, ridge), (x1, ym, ridge)]
    return [(analyse_front, ear_clip(front)), (False, ear_clip(back)), (False, ear_clip(east)),
            (False, ear_clip(west)), (False, ear_clip(south_slope)),
            (False, ear_clip(north_slope))]


def placed(faces, centre, angle):
    """Faces turned by angle (degrees) about centre (metres) and scaled to model units."""
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    cx, cy = centre

    def move(p):
        x, y = p[0] - cx, p[1] - cy
        return tuple(round(v * UNITS_PER_METRE, 3) + 0.0
                     for v in (cx + c * x - s * y, cy + s * x + c * y, p[2]))

    return [(analysed, [tuple(move(p) for p in t) for t in triangles])
            for analysed, triangles in faces]


def town_plot(rng, west, south):
    """The buildings of one plot whose south-west corner is (west, south), in metres."""
    kind = rng.choice(["terrace", "block", "hall"])
    centre = (west + TOWN_PLOT / 2, south + TOWN_PLOT / 2)
    faces = []
    if kind == "terrace":
        # Houses of different heights side by side: each closes on its own party wall.
        x = west + 4
        while x < west + TOWN_PLOT - 12:
            width = rng.choice([6, 7, 8])
            eaves = rng.choice([5.5, 6, 8.5])
            faces += gabled_faces(x, south + 12, width, 9, eaves, eaves + 3.5, True)
            x += width
        angle = rng.choice([0, 0, 8, -15])
    elif kind == "block":
        a, b = rng.choice([(24, 10), (28, 12)])
        w0, s0 = west + 6, south + 8
        footprint = [(w0, s0), (w0 + a, s0), (w0 + a, s0 + b), (w0 + b, s0 + b),
                     (w0 + b, s0 + a * 0.9), (w0, s0 + a * 0.9)]
        faces += prism_faces(footprint, rng.choice([12, 18, 27]), rng, True, True)
        angle = rng.choice([0, 23, -37])
    else:
        w0, s0 = west + 10, south + 10
        faces += gabled_faces(w0, s0, 20, 14, rng.choice([7, 10]), 15, True)
        angle = rng.choice([31, -52, 67])
    return placed(faces, centre, angle)


def town_lines(count, args):
    """count plots on a near-square grid, a ground of 5 m cells under and between them."""
    rng = random.Random(count * 7919 + args.seed)
    columns = math.ceil(math.sqrt(count))
    rows = math.ceil(count / columns)
    west, south = -columns * TOWN_PLOT / 2, -rows * TOWN_PLOT / 2
    lines = ["daruzizi model town"]
    lines += ["CONFIG %s %s" % item for item in settings(args)]
    for i in range(count):
        plot_west = west + (i % columns) * TOWN_PLOT
        plot_south = south + (i // columns) * TOWN_PLOT
        for analysed, triangles in town_plot(rng, plot_west, plot_south):
            analysed = analysed and args.facades
            lines.append(face_line("SFACE" if analysed else "FACE", triangles))
    site = metres((int(west), int(south), int(-west), int(-south)))
    for row in ground_rows(site, []):
        lines.append(face_line("SFACE", row))
    return lines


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
    mode.add_argument("--town", type=int, metavar="N",
                      help="N plots of terraces, blocks and halls with pitched and flat roofs")
    parser.add_argument("--facades", action="store_true",
                        help="with --district or --town: also analyse the south facades")
    parser.add_argument("--seed", type=int, default=0, help="with --town: which town of N plots")
    parser.add_argument("--least-span", type=float, default=1.0, help="sample spacing, metres")
    parser.add_argument("--least-time", type=int, default=5, help="sampling interval, minutes")
    parser.add_argument("--season", type=int, default=0, help="0 winter solstice, 2 great cold")
    parser.add_argument("-o", "--output", help="file to write (default: standard output)")
    args = parser.parse_args()
    if args.district is not None and args.district < 1:
        parser.error("--district needs at least one building")
    if args.town is not None and args.town < 1:
        parser.error("--town needs at least one plot")
    if args.facades and args.example:
        parser.error("--facades needs --district or --town")

    if args.town:
        lines = town_lines(args.town, args)
    else:
        buildings, site = example_layout() if args.example else district_layout(args.district)
        lines = model_lines(buildings, site, args, args.facades)
    text = "\n".join(lines) + "\n"
    if args.output:
        with open(args.output, "w", encoding="ascii", newline="\n") as out:
            out.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
