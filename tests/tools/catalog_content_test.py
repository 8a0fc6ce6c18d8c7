#!/usr/bin/env python3
"""Checks the authored rules of data/catalog.json against the game's ids, the tutorial's budget and the assets.

Run: python3 tests/tools/catalog_content_test.py
"""
import json
import os
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(ROOT, "data")
PREFIX = "Assets/Resources/"

SECTIONS = ["category", "equipment", "app", "upgrade", "skin"]
EQUIPMENT_IDS = ["clipboard", "motionsensor", "emf", "candles", "compass", "dowsingrod", "bell", "uv", "livecamera"]
UPGRADE_IDS = ["clipboardupgrade1", "motionsensorupgrade1", "motionsensorupgrade2", "motionsensorupgrade3",
               "uvupgrade1", "cameraupgrade1", "cameraupgrade2", "cameraupgrade3"]
SPAWNS = ["emf", "bell", "compass", "dowsing", "clipboard_1", "clipboard_2", "motion_1", "motion_2", "motion_3",
          "motion_4", "uv_1", "uv_2", "candle_1", "candle_2", "candle_3", "lighter", "camera_1", "camera_2",
          "camera_3", "camera_4"]
# What the tutorial buys, in its order, and the money it has then: 0 at the start, 200 more before the EMF
# reader, 2250 more before the rest.
TUTORIAL = [("emf", 200), ("candles", 2250), ("clipboard", 0), ("uv", 0), ("motionsensor", 0), ("livecamera", 0)]


def resource_path(path):
    rest = path[len(PREFIX):]
    return rest[:rest.rindex(".")] if "." in rest else rest


def load(name):
    with open(os.path.join(DATA, name)) as f:
        return json.load(f)


class CatalogContentTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.catalog = load("catalog.json")
        cls.items = {entry["id"]: entry for section in SECTIONS for entry in cls.catalog.get(section, [])}
        cls.icons = load(os.path.join("shop", "icons.json"))

    def test_sections_and_the_ids_the_game_relies_on(self):
        self.assertEqual(list(self.catalog), SECTIONS)
        ids = [entry["id"] for section in SECTIONS for entry in self.catalog[section]]
        self.assertEqual(len(ids), len(set(ids)), "an id stands twice")
        for section, wanted in (("equipment", EQUIPMENT_IDS), ("upgrade", UPGRADE_IDS + ["freeticket"]),
                                ("app", ["video", "sound"]), ("skin", ["desk_basic"])):
            have = [entry["id"] for entry in self.catalog[section]]
            for item_id in wanted:
                self.assertIn(item_id, have, f"{item_id} is missing from '{section}'")
        pages = {entry["id"] for entry in self.catalog["category"]}
        self.assertEqual(pages, {"equipment", "app", "upgrade", "skin"})
        self.assertTrue(all(entry["price"] == -1 for entry in self.catalog["category"]))

    def test_special_entries(self):
        self.assertEqual(self.items["freeticket"]["price"], 0)
        self.assertEqual(self.items["desk_basic"]["price"], 0)
        adverts = [entry for entry in self.catalog["upgrade"] if entry["ad"]]
        self.assertEqual(len(adverts), 1)
        self.assertEqual(adverts[0]["price"], -1)
        sold_skins = [entry for entry in self.catalog["skin"] if entry["price"] > 0]
        self.assertGreaterEqual(len(self.catalog["skin"]), 3)
        self.assertGreaterEqual(len(sold_skins), 1)

    def test_the_tutorial_can_buy_its_items_in_order(self):
        money, bought = 0, set()
        for item_id, income in TUTORIAL:
            entry = self.items[item_id]
            money += income
            with self.subTest(item=item_id):
                self.assertLessEqual(entry["price"], money)
                self.assertLessEqual(entry["requiredLevel"], 1)
                self.assertTrue(entry["requiredId"] == "" or entry["requiredId"] in bought)
            money -= entry["price"]
            bought.add(item_id)

    def test_requirements_name_items_and_icons_exist(self):
        for item_id, entry in self.items.items():
            with self.subTest(item=item_id):
                self.assertTrue(entry["requiredId"] == "" or entry["requiredId"] in self.items)
                self.assertIn(entry["icon"], range(-1, len(self.icons["shopIcons"])))
                for path in self.icons["shopIcons"] + self.icons["skinIcons"]:
                    self.assertTrue(os.path.isfile(os.path.join(DATA, path + ".png")), path)
        for entry in self.catalog["skin"]:
            self.assertIn(entry["icon"], range(len(self.icons["skinIcons"])))
            self.assertEqual(self.icons["skinIcons"][entry["icon"]], self.icons["shopIcons"][entry["icon"]])

    def test_skins_name_meshes_and_materials_of_their_models(self):
        for skin in self.catalog["skin"]:
            with self.subTest(skin=skin["id"]):
                appearance = skin["appearance"]
                self.assertTrue(appearance["model"].startswith(PREFIX))
                model = resource_path(appearance["model"])
                gltf = load(model + ".gltf")
                meshes = {mesh["name"] for mesh in gltf["meshes"]}
                materials = {material["name"] for material in gltf["materials"]}
                self.assertTrue(appearance["meshes"])
                for entry in appearance["meshes"]:
                    self.assertIn(entry["mesh"], meshes)
                    material = resource_path(entry["material"])
                    self.assertEqual(os.path.dirname(material), model)
                    self.assertIn(os.path.basename(material), materials)
                self.assertGreater(appearance["spaceSize"]["x"], 0)
                self.assertGreater(appearance["spaceSize"]["z"], 0)
                self.assertEqual(list(skin["equipment_spawns"]), SPAWNS)
                for k in range(1, 6):
                    self.assertIn("evidence_%d_spawn" % k, skin)
        looks = {json.dumps(skin["appearance"]["meshes"]) for skin in self.catalog["skin"]}
        footprints = {json.dumps(skin["appearance"]["spaceSize"]) for skin in self.catalog["skin"]}
        poses = {json.dumps(skin["equipment_spawns"]) for skin in self.catalog["skin"]}
        count = len(self.catalog["skin"])
        self.assertEqual((len(looks), len(footprints), len(poses)), (count, count, count))


if __name__ == "__main__":
    unittest.main()
