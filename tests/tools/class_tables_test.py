#!/usr/bin/env python3
"""zorvel-report --csv and --fits on a class whose documents another writer made: the rows hold
the values written, and the optimum agrees with a minimisation done here."""

import csv
import io
import math
import os
import random
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zv_fixture as zv  # noqa: E402

TOOL = None

GROUP_COLUMNS = ["file", "computer_id", "experiment", "group", "ko_mM", "nao_mM", "cholo_mM",
                 "potential_mV", "sem_mV", "n", "ahp_mV", "ek_mV", "ena_mV"]
FIT_COLUMNS = ["file", "computer_id", "experiment", "points", "trials", "allow_sem", "best_p",
               "best_score", "optimum_p", "optimum_score"]


def student(rng, computer_id, allow_sem, temperature=293.16, rest_groups=3, action_groups=2,
            rest_points=5, action_points=4, rest_trials=3, action_trials=2):
    """A student's work with values that need every digit to come back exactly."""
    s = {
        "computer_id": computer_id, "allow_sem": allow_sem, "temperature": temperature,
        "resting_results": [], "action_results": [], "resting_points": [], "action_points": [],
        "resting_trials": [], "action_trials": [],
    }
    for _ in range(rest_groups):
        ko = rng.uniform(0.5, 150)
        s["resting_results"].append((ko, rng.uniform(-100, 0), rng.uniform(0, 3), rng.randint(1, 5),
                                     rng.uniform(-120, 0), rng.uniform(50, 60), 155.5 - ko))
    for _ in range(action_groups):
        nao = rng.uniform(5, 150)
        s["action_results"].append((nao, rng.uniform(-20, 60), rng.uniform(0, 3), rng.randint(1, 5),
                                    rng.uniform(-95, -75), rng.uniform(0, 60), rng.uniform(-90, -80),
                                    150.5 - nao))
    p_rest, p_action = rng.uniform(0.005, 0.03), rng.uniform(10, 40)
    for _ in range(rest_points):
        ko = rng.uniform(0.5, 150)
        s["resting_points"].append((ko, zv.ghk(temperature, "resting", ko, p_rest) +
                                    rng.gauss(0, 3), rng.uniform(0.2, 3)))
    for _ in range(action_points):
        nao = rng.uniform(5, 150)
        s["action_points"].append((nao, zv.ghk(temperature, "action", nao, p_action) +
                                   rng.gauss(0, 5), rng.uniform(0.2, 3)))
    for kind, n in (("resting", rest_trials), ("action", action_trials)):
        for _ in range(n):
            s[kind + "_trials"].append((rng.uniform(0.001, 50), rng.uniform(0, 100),
                                        rng.uniform(0, 100), rng.uniform(0, 10)))
    return s


def write(path, s):
    data = zv.document(prefs=zv.preferences(computer_id=s["computer_id"], allow_sem=s["allow_sem"]),
                       temperature=s["temperature"], resting_results=s["resting_results"],
                       action_results=s["action_results"], resting_points=s["resting_points"],
                       action_points=s["action_points"], resting_trials=s["resting_trials"],
                       action_trials=s["action_trials"], resting_fit_done=1, action_fit_done=1,
                       resting_traces=[None] * len(s["resting_results"]),
                       action_traces=[None] * len(s["action_results"]))
    with open(path, "wb") as f:
        f.write(data)
    return data


def best_trial(trials, allow_sem):
    """The trials table's choice: strictly smaller than the best so far, from 1e20 at index 0."""
    if not trials:
        return None
    best, index = 1e20, 0
    for i, t in enumerate(trials):
        value = t[2] if allow_sem else t[1]
        if value < best:
            best, index = value, i
    t = trials[index]
    return t[0], (t[2] if allow_sem else t[1])


def dense_scan(temperature, kind, points, allow_sem):
    """P = 0 and 3,001 ratios from 1e-9 to 1e6, then four finer scans around the best."""
    def f(p):
        return zv.score(temperature, kind, points, p, allow_sem)
    best_p, best_s = 0.0, f(0.0)
    lo, hi, steps = math.log(1e-9), math.log(1e6), 3000
    for _ in range(5):
        du = (hi - lo) / steps
        for k in range(steps + 1):
            p = math.exp(lo + k * du)
            s = f(p)
            if s < best_s:
                best_p, best_s = p, s
        if best_p == 0.0:
            break
        lo, hi, steps = math.log(best_p) - 5 * du, math.log(best_p) + 5 * du, 200
    return best_p, best_s


def run(*args):
    done = subprocess.run([TOOL, *args], capture_output=True)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


def records(text):
    """The CSV records, each of which must end with CR LF."""
    reader = csv.reader(io.StringIO(text, newline=""), strict=True)
    rows = list(reader)
    assert text.endswith("\r\n"), repr(text[-20:])
    return rows


class ClassSet(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        d = cls.tmp.name
        rng = random.Random(13)
        cls.students = {}
        cls.files = []

        def add(name, s):
            path = os.path.join(d, name)
            write(path, s)
            cls.students[path] = s
            cls.files.append(path)

        add("ann.zv", student(rng, 11, 1))
        broken = os.path.join(d, "broken.zv")
        with open(cls.files[0], "rb") as f:
            data = f.read()
        with open(broken, "wb") as f:
            f.write(data[:1000])
        cls.files.append(broken)
        add('smith, "jo".zv', student(rng, 12, 0))
        cls.files.append(os.path.join(d, "missing.zv"))
        add("no work.zv", student(rng, 13, 1, rest_groups=0, action_groups=0, rest_points=0,
                                  action_points=0, rest_trials=0, action_trials=0))
        add("warm\nroom.zv", student(rng, -7, 0, temperature=310.0))
        # Two local minima: one point at [K]o 0.1 fitted by P = 1e-4, many at [K]o 100 by 10.
        two = student(rng, 15, 0, rest_points=0)
        two["resting_points"] = [(0.1, zv.ghk(293.16, "resting", 0.1, 1e-4), 1.0)] + \
            [(100.0, zv.ghk(293.16, "resting", 100, 10) + 0.01 * i, 1.0) for i in range(60)]
        add("two minima.zv", two)
        cls.broken, cls.missing = broken, os.path.join(d, "missing.zv")

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def check_failures(self, status, err):
        self.assertEqual(status, 1)
        lines = err.splitlines()
        self.assertEqual(lines, [self.broken + ": Unexpected file format.",
                                 self.missing + ": " + self.missing + " was not found."])

    def assert_number(self, cell, value):
        self.assertEqual(float(cell), value, cell)
        self.assertNotIn(",", cell)
        self.assertLessEqual(len(cell), len(repr(value)), cell)

    def test_csv_rows_are_the_groups_written(self):
        status, out, err = run("--csv", *self.files)
        self.check_failures(status, err)
        rows = records(out)
        self.assertEqual(rows[0], GROUP_COLUMNS)
        expected = []
        for path in self.files:
            s = self.students.get(path)
            if s is None:
                continue
            for i, r in enumerate(s["resting_results"]):
                expected.append((path, s, "resting", i + 1, r))
            for i, r in enumerate(s["action_results"]):
                expected.append((path, s, "action", i + 1, r))
        self.assertEqual(len(rows) - 1, len(expected))
        for row, (path, s, experiment, group, r) in zip(rows[1:], expected):
            self.assertEqual(row[:4], [path, str(s["computer_id"]), experiment, str(group)])
            cells = dict(zip(GROUP_COLUMNS, row))
            if experiment == "resting":
                ko, vm, sem, n, ek, ena, nao = r
                self.assert_number(cells["ko_mM"], ko)
                self.assertEqual((cells["cholo_mM"], cells["ahp_mV"]), ("", ""))
                potential = vm
            else:
                nao, vap, sem, n, vah, ena, ek, cholo = r
                self.assertEqual(cells["ko_mM"], "5")
                self.assert_number(cells["cholo_mM"], cholo)
                self.assert_number(cells["ahp_mV"], vah)
                potential = vap
            self.assert_number(cells["nao_mM"], nao)
            self.assert_number(cells["potential_mV"], potential)
            self.assert_number(cells["sem_mV"], sem)
            self.assertEqual(cells["n"], str(n))
            self.assert_number(cells["ek_mV"], ek)
            self.assert_number(cells["ena_mV"], ena)

    def test_fits_rows_mark_the_best_trial_against_the_optimum(self):
        status, out, err = run("--fits", *self.files)
        self.check_failures(status, err)
        rows = records(out)
        self.assertEqual(rows[0], FIT_COLUMNS)
        readable = [p for p in self.files if p in self.students]
        self.assertEqual(len(rows) - 1, 2 * len(readable))
        for i, row in enumerate(rows[1:]):
            path, kind = readable[i // 2], ("resting", "action")[i % 2]
            s = self.students[path]
            cells = dict(zip(FIT_COLUMNS, row))
            with self.subTest(file=path, experiment=kind):
                self.assertEqual(row[:3], [path, str(s["computer_id"]), kind])
                points, trials = s[kind + "_points"], s[kind + "_trials"]
                self.assertEqual(cells["points"], str(len(points)))
                self.assertEqual(cells["trials"], str(len(trials)))
                self.assertEqual(cells["allow_sem"], str(s["allow_sem"]))
                best = best_trial(trials, s["allow_sem"])
                if best is None:
                    self.assertEqual((cells["best_p"], cells["best_score"]), ("", ""))
                else:
                    self.assert_number(cells["best_p"], best[0])
                    self.assert_number(cells["best_score"], best[1])
                if not points:
                    self.assertEqual((cells["optimum_p"], cells["optimum_score"]), ("", ""))
                    continue
                p, score = float(cells["optimum_p"]), float(cells["optimum_score"])
                scan_p, scan_score = dense_scan(s["temperature"], kind, points, s["allow_sem"])
                self.assertLessEqual(score, scan_score * (1 + 1e-12))
                if scan_p == 0.0:
                    self.assertEqual(p, 0.0)
                else:
                    self.assertAlmostEqual(math.log(p / scan_p), 0.0, delta=1e-5)
                here = zv.score(s["temperature"], kind, points, p, s["allow_sem"])
                self.assertAlmostEqual(score / here, 1.0, delta=1e-12)

    def test_the_deeper_of_two_minima_wins(self):
        _, out, _ = run("--fits", os.path.join(self.tmp.name, "two minima.zv"))
        resting = dict(zip(FIT_COLUMNS, records(out)[1]))
        self.assertAlmostEqual(float(resting["optimum_p"]) / 5.45, 1.0, delta=0.05)

    def test_a_large_class_keeps_its_order(self):
        # Enough files for the tool to read them on several threads, a broken one among them.
        rng = random.Random(7)
        files = []
        with tempfile.TemporaryDirectory() as d:
            for i in range(600):
                path = os.path.join(d, "s%03d.zv" % i)
                if i == 333:
                    with open(path, "wb") as f:
                        f.write(b"\x01\x00\x00\x00")
                else:
                    write(path, student(rng, i, i % 2, rest_groups=1 + i % 3, action_groups=i % 2,
                                        rest_points=3, action_points=2))
                files.append(path)
            for option, per_file in (("--csv", None), ("--fits", 2)):
                status, out, err = run(option, *files)
                self.assertEqual(status, 1)
                self.assertEqual(err, files[333] + ": Unexpected file format.\n")
                rows = records(out)[1:]
                expected = [(f, str(i)) for i, f in enumerate(files) if i != 333
                            for _ in range(per_file or (1 + i % 3 + i % 2))]
                self.assertEqual([(r[0], r[1]) for r in rows], expected)

    def test_every_file_broken_gives_only_the_header(self):
        status, out, err = run("--csv", self.broken)
        self.assertEqual((status, out), (1, ",".join(GROUP_COLUMNS) + "\r\n"))
        self.assertIn("broken.zv: Unexpected file format.", err)


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main()
