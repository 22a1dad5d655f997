#!/usr/bin/env python3
"""Writes the seed inputs of the map package fuzz target (fuzz/corpus/map_package): a small valid
package and broken or hostile ones. Run from the repository: python3 fuzz/map_package_seeds.py"""
import io
import json
import os
import stat
import zipfile

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "map_package")
GROUND = open(os.path.join(os.path.dirname(OUT), "web_image", "rgba.png"), "rb").read()

MAP = {
    "format": 1, "title": "بندر", "spawn": {"position": [0, 0, 5], "heading": 90},
    "ground": {"size": 400, "color": [200, 190, 150], "texture": "images/ground.png"},
    "roads": [{"from": [-100, 0], "to": [100, 0], "width": 12}],
    "blocks": [{"center": [0, 40], "size": [60, 40], "kind": "buildings",
                "buildings": [{"position": [0, 40], "size": [20, 12, 20], "color": [200, 100, 50]}]},
               {"center": [60, -40], "size": [40, 40], "kind": "park"}],
    "props": [{"kind": "crane", "position": [30, 0, -20]}, {"kind": "lamp", "position": [5, 0, 8]}],
    "places": [{"kind": "fuel_station", "position": [-60, 30]}],
    "hills": [{"center": [150, 150], "radius": 40, "height": 12}],
    "water": [{"min": [-200, -200], "max": [200, -120]}], "timeOfDay": "night",
}


def package(entries, compression=zipfile.ZIP_DEFLATED):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", compression) as z:
        for entry in entries:
            name, data = entry[0], entry[1]
            info = zipfile.ZipInfo(name)
            info.compress_type = compression
            if len(entry) > 2:  # a symbolic link
                info.create_system = 3
                info.external_attr = (stat.S_IFLNK | 0o777) << 16
            z.writestr(info, data)
    return buffer.getvalue()


def main():
    os.makedirs(OUT, exist_ok=True)
    text = json.dumps(MAP, ensure_ascii=False).encode()
    plain = dict(MAP)
    plain["ground"] = {"size": 300}
    too_many_places = dict(plain, places=[{"kind": "repair_shop", "position": [i * 10, 0]} for i in range(17)])
    valid = package([("map.json", text), ("images/ground.png", GROUND)])
    seeds = {
        "valid": valid,
        "valid_stored": package([("map.json", text), ("images/ground.png", GROUND)], zipfile.ZIP_STORED),
        "no_texture": package([("map.json", json.dumps(plain).encode())]),
        "over_budget": package([("map.json", json.dumps(too_many_places).encode())]),
        "climbs_out": package([("map.json", text), ("images/ground.png", GROUND), ("../../x", b"owned")]),
        "link": package([("map.json", text), ("images/ground.png", b"/etc/passwd", True)]),
        "bomb": package([("map.json", text), ("images/ground.png", bytes(2 << 20))]),
        "no_map": package([("images/ground.png", GROUND)]),
        "not_json": package([("map.json", b"{\"format\": 1,"), ("images/ground.png", GROUND)]),
        "cut_short": valid[: len(valid) // 2],
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
