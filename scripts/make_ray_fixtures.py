#!/usr/bin/env python3
"""Writes the small models on which item buffers alone cannot decide sunshine right, into the
folder given (default: tests/app/fixtures):

  thin-wall-half.txt   ground just behind a wall cut into two triangles: near the wall's end
                       the half that blocks the ray is thinner than a pixel
  under-roof.txt       ground running on under a building whose walls are cut with slivers
                       along their base, as exports leave them
  edge-on-facade.txt   an analysed wall that the morning sun sees almost edge-on, over paving
                       laid in strips
  edge-on-open.txt     the same wall over one plain ground face

A small analysed triangle 400 m away widens the analysed extent, so that the sun views have
pixels of about 0.28 m, as on a district. Winter solstice at Beijing.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_model import UNITS_PER_METRE, ear_clip, face_line  # noqa: E402


def settings(least_time):
    return ["CONFIG is_user_define_site false", "CONFIG province 0", "CONFIG city 0",
            "CONFIG season 0", "CONFIG least_span 0.5", "CONFIG least_time %d" % least_time,
            "CONFIG min_angle 0", "CONFIG min_time 0", "CONFIG ruby_time 0"]


def units(triangles):
    return [tuple(tuple(round(v * UNITS_PER_METRE, 3) for v in p) for p in t)
            for t in triangles]


def rectangle(a, b, c, d):
    return [(a, b, c), (a, c, d)]


FAR_TRIANGLE = face_line("SFACE", units([((400, 0, 0), (401, 0, 0), (400, 1, 0))]))


def thin_wall_half():
    wall = rectangle((0, 0, 0), (6, 0, 0), (6, 0, 1), (0, 0, 1))
    ground = rectangle((-3, 0.02, 0), (9, 0.02, 0), (9, 6, 0), (-3, 6, 0))
    return ["ground 2 cm behind a wall 1 m high, split along its diagonal"] + settings(10) + [
        face_line("FACE", units(wall)), face_line("SFACE", units(ground)), FAR_TRIANGLE]


def under_roof():
    west, south, east, north, height = 0, 0, 10, 8, 4
    footprint = [(west, south), (east, south), (east, north), (west, north)]
    lines = ["ground under and around a 4 m building, walls cut into slivers at their base"]
    lines += settings(10)
    for (ax, ay), (bx, by) in zip(footprint, footprint[1:] + footprint[:1]):
        # Vertices 4 cm along the base from each corner, as exports leave them.
        base = [(ax, ay, 0)] + [(ax + s * (bx - ax), ay + s * (by - ay), 0)
                                for s in (0.004, 0.996)] + [(bx, by, 0)]
        lines.append(face_line("FACE", units(ear_clip(base + [(bx, by, height),
                                                              (ax, ay, height)]))))
    roof = rectangle(*[(x, y, height) for x, y in footprint])
    lines.append(face_line("FACE", units(roof)))
    ground = rectangle((-4, -6, 0), (14, -6, 0), (14, 12, 0), (-4, 12, 0))
    lines += [face_line("SFACE", units(ground)), FAR_TRIANGLE]
    return lines


def edge_on_facade(strips):
    # At 9:00 the sun's bearing is 48 degrees south of east; the wall runs 46 degrees south of
    # east, so the sun sees it at about 2 degrees, and less than 1 degree wider each step.
    bearing = math.radians(-46)
    dx, dy = 4 * math.cos(bearing), 4 * math.sin(bearing)
    wall = rectangle((0, 0, 0), (dx, dy, 0), (dx, dy, 3), (0, 0, 3))
    ground = "paving strips of 1 m" if strips else "one plain ground face"
    lines = ["a 4 m wall seen nearly edge-on by the morning sun, over " + ground]
    # Steps of 2 minutes: the sun turns by less than half a degree from one to the next.
    lines += settings(2) + [face_line("SFACE", units(wall))]
    rows = range(-8, 20) if strips else [(-8, 20)]
    for row in rows:
        south, north = (row, row + 1) if strips else row
        paving = rectangle((-24, south, 0), (8, south, 0), (8, north, 0), (-24, north, 0))
        lines.append(face_line("FACE", units(paving)))
    return lines + [FAR_TRIANGLE]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "tests", "app", "fixtures")
    for name, lines in (("thin-wall-half.txt", thin_wall_half()),
                        ("under-roof.txt", under_roof()),
                        ("edge-on-facade.txt", edge_on_facade(strips=True)),
                        ("edge-on-open.txt", edge_on_facade(strips=False))):
        with open(os.path.join(folder, name), "w", encoding="ascii", newline="\n") as out:
            out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
