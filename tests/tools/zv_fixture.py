"""Writes .zv documents byte by byte from the file layout, independently of the program's own
writer, so that the tests read what another program would have written."""

import math
import struct

PREFERENCES_SIZE = 416
TRACE_SAMPLES = 80


def preferences(computer_id=1, allow_sem=1, sound_mode=0, default_speed=5, x_step=1.0):
    head = struct.pack("<fhxxiii", x_step, sound_mode, allow_sem, computer_id, default_speed)
    return head + bytes(PREFERENCES_SIZE - len(head))


class _Objects:
    """The running index the whole file shares for classes and objects."""

    def __init__(self):
        self.next_index = 1
        self.classes = {}

    def element(self, class_name, data):
        out = bytearray()
        if class_name in self.classes:
            out += struct.pack("<H", 0x8000 | self.classes[class_name])
        else:
            name = class_name.encode("ascii")
            out += struct.pack("<HHH", 0xFFFF, 1, len(name)) + name
            self.classes[class_name] = self.next_index
            self.next_index += 1
        self.next_index += 1  # the object itself
        return bytes(out) + data

    def object_list(self, class_name, items):
        if len(items) < 0xFFFF:
            out = bytearray(struct.pack("<H", len(items)))
        else:
            out = bytearray(struct.pack("<HI", 0xFFFF, len(items)))
        for data in items:
            out += self.element(class_name, data)
        return bytes(out)


def resting_result(ko, vm, sem, n, ek, ena, nao):
    return struct.pack("<dddiddd", ko, vm, sem, n, ek, ena, nao)


def action_result(nao, vap, sem, n, vah, ena, ek, cholo):
    return struct.pack("<dddidddd", nao, vap, sem, n, vah, ena, ek, cholo)


def trace(samples=None):
    samples = samples if samples is not None else [0.0] * TRACE_SAMPLES
    assert len(samples) == TRACE_SAMPLES
    return struct.pack("<80d", *samples)


def trial(p, av_sum_sq, av_sum_sq_sem, s):
    return struct.pack("<dddd", p, av_sum_sq, av_sum_sq_sem, s)


def document(prefs=None, temperature=293.16, resting_results=(), action_results=(),
             resting_points=(), action_points=(), resting_trials=(), action_trials=(),
             resting_fit_done=0, action_fit_done=0, resting_traces=(), action_traces=(),
             group_traces=(), resting_curve=(), action_curve=()):
    """The bytes of a document. Results and trials are tuples of their fields in file order;
    points are (x, mean, sem) with the other fields zero; curves are (x, vghk, eeq)."""
    objects = _Objects()
    out = bytearray(struct.pack("<i", 1))
    out += prefs if prefs is not None else preferences()
    out += struct.pack("<9d", 0.014, 0.5, 5.0, 155.0, 150.0, temperature, 0.5, -80.0, 55.0)
    out += struct.pack("<i", 0)  # equilibrium lines shown
    out += struct.pack("<4d", 1.0, 1.0, 20.0, 0.001)
    out += objects.object_list("CRestingResult", [resting_result(*r) for r in resting_results])
    out += objects.object_list("CActionResult", [action_result(*r) for r in action_results])
    out += objects.object_list("C_CRO_Trace", [trace(t) for t in group_traces])
    out += objects.object_list("C_CRO_Trace", [trace(t) for t in resting_traces])
    out += objects.object_list("C_CRO_Trace", [trace(t) for t in action_traces])
    out += struct.pack("<i", len(resting_points))
    for x, v, sem in resting_points:
        out += struct.pack("<8d", x, v, sem, 0, 0, 0, 0, 0)
    out += struct.pack("<i", len(action_points))
    for x, v, sem in action_points:
        out += struct.pack("<9d", x, v, sem, 0, 0, 0, 0, 0, 0)
    out += struct.pack("<i", resting_fit_done)
    out += objects.object_list("CCurveFitTrial", [trial(*t) for t in resting_trials])
    out += struct.pack("<i", action_fit_done)
    out += objects.object_list("CCurveFitTrial", [trial(*t) for t in action_trials])
    for curve in (resting_curve, action_curve):
        out += struct.pack("<i", len(curve))
        for point in curve:
            out += struct.pack("<3d", *point)
    out += struct.pack("<di", -12.5, 1)  # bilayer potential, shown
    out += trace([math.sin(i / 10.0) for i in range(TRACE_SAMPLES)])
    return bytes(out)


# The fitting arithmetic, written out again from the rules of a curve-fitting trial.
R_OVER_F = 8.61708401261521e-05
KI, NAI, TOTAL_CATIONS, ACTION_KO = 150.0, 15.0, 155.5, 5.0


def ghk(temperature, kind, x, p):
    ko, nao = (x, TOTAL_CATIONS - x) if kind == "resting" else (ACTION_KO, x)
    g = (nao * p + ko) / (NAI * p + KI)
    if g == 0.0:
        return 0.0
    return math.log(g) * (temperature * R_OVER_F) * 1000.0


def score(temperature, kind, points, p, allow_sem):
    """Average sum of squares of a trial of p, SEM-weighted when allow_sem."""
    largest = max([-1000.0] + [sem for _, _, sem in points])
    plain = weighted = 0.0
    for x, v, sem in points:
        d2 = (ghk(temperature, kind, x, p) - v) ** 2
        plain += d2
        weighted += d2 * largest ** 2 / sem ** 2 if sem >= 0.001 else d2 * largest ** 2
    return (weighted if allow_sem else plain) / len(points)
