#!/usr/bin/env python3
"""zorvel-report --json output validates against docs/zorvel-document.schema.json, names its
format and version first, and the schema is strict enough to refuse damaged output."""

import copy
import json
import math
import os
import subprocess
import sys
import tempfile
import unittest

import jsonschema

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zv_fixture as zv  # noqa: E402

TOOL = None
SCHEMA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs",
                      "zorvel-document.schema.json")


def documents():
    nan, inf = float("nan"), float("inf")
    yield "empty", zv.document()
    yield "work", zv.document(
        prefs=zv.preferences(computer_id=-3, allow_sem=0, sound_mode=2, default_speed=9),
        resting_results=[(2.5, -80.25, 1.0, 5, -90.0, 50.0, 153.0), (nan, inf, -inf, 0, 0, 0, 0)],
        action_results=[(150.0, 40.0, 2.0, 4, -85.0, 55.0, -95.0, 0.5)],
        group_traces=[[math.cos(i) for i in range(80)]], resting_traces=[None], action_traces=[None],
        resting_points=[(1.0, -95.0, 1.0), (10.0, -60.0, 0.5)], action_points=[(50.0, 10.0, 2.0)],
        resting_trials=[(0.01, 2.0, 3.0, 4.0)], action_trials=[(20.0, 1.0, 1.0, 1.0)],
        resting_fit_done=1, resting_curve=[(0.1, -150.0, -180.0)] * 151,
        action_curve=[(1.0, -40.0, -65.0)] * 103)
    yield "full graphs", zv.document(resting_points=[(0.5 + i, -90.0 + i, 1.0) for i in range(100)],
                                     action_points=[(5.0 + i, -20.0 + i, 1.0) for i in range(100)],
                                     resting_curve=[(1.0, 2.0, 3.0)] * 200)


class JsonSchema(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(SCHEMA) as f:
            cls.schema = json.load(f)
        jsonschema.Draft202012Validator.check_schema(cls.schema)
        cls.validator = jsonschema.Draft202012Validator(cls.schema)
        cls.outputs = {}
        with tempfile.TemporaryDirectory() as d:
            for name, data in documents():
                path = os.path.join(d, name + ".zv")
                with open(path, "wb") as f:
                    f.write(data)
                done = subprocess.run([TOOL, "--json", path], capture_output=True, check=True)
                cls.outputs[name] = done.stdout.decode()

    def test_real_output_is_valid(self):
        for name, text in self.outputs.items():
            with self.subTest(document=name):
                errors = [e.message for e in self.validator.iter_errors(json.loads(text))]
                self.assertEqual(errors, [])

    def test_format_and_version_come_first(self):
        for text in self.outputs.values():
            keys = list(json.loads(text).keys())
            self.assertEqual(keys[:3], ["format", "version", "m_Prefs"])
            self.assertTrue(text.startswith('{"format":"zorvel-document","version":1,'))

    def test_damaged_output_is_refused(self):
        doc = json.loads(self.outputs["work"])

        def damaged(change):
            d = copy.deepcopy(doc)
            change(d)
            return d

        cases = {
            "no format": lambda d: d.pop("format"),
            "another version": lambda d: d.update(version=2),
            "an unknown key": lambda d: d.update(m_Extra=0),
            "a member missing": lambda d: d.pop("m_Temp"),
            "a short trace": lambda d: d["m_BilayerTrace"].pop(),
            "a number as text": lambda d: d.update(m_Temp="293.16"),
            "a flag of 2": lambda d: d.update(m_bRestFitDone=2),
            "a result field missing": lambda d: d["m_RestResults"][0].pop("m_SEM"),
            "a point field renamed": lambda d: d["m_RestPoints"][0].update(ko=d["m_RestPoints"][0].pop("Ko")),
            "101 points": lambda d: d.update(m_RestPoints=d["m_RestPoints"] * 51),
        }
        for name, change in cases.items():
            with self.subTest(damage=name):
                self.assertFalse(self.validator.is_valid(damaged(change)))


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main()
