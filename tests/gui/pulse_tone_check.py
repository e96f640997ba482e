#!/usr/bin/env python3
"""The program's tone as a user hears it, through a real sound server.

Starts a private PulseAudio server (its own runtime folder and socket) whose one output writes
what it plays, in real time, into a pipe read here, while the program plays the tone player's
looped square wave through its own sound module; checks that:
  - the program's stream shows on the server while the tone plays, as 8-bit mono at 22050 Hz;
  - the recording holds a square wave of the tone's period, at the tone's amplitude, with its
    low half a sample longer than its high half;
  - it falls silent when the tone stops.

Usage: pulse_tone_check.py TONE_DRIVER SOUND_MODULE
Exit status 0 when every check passes, 1 when one fails, 77 when a tool is missing (skipped).
"""

import array
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77
TOOLS = ["pulseaudio", "pactl"]
RATE = 44100           # the output's and so the recording's rate
TONE_RATE = 22050      # the tone player's
FREQUENCY = 441.0      # a period of 50 samples at 22050 Hz: 100 at the recording's rate
PERIOD = 50
AMPLITUDE = 100        # the tone player's: levels 128 - 100 and 128 + 100 of 8 bits
SECONDS = 1.5
SINK = "zorvel_out"


def skip(why):
    print(f"SKIP: {why}")
    sys.exit(SKIP)


class Processes:
    """Everything started here, stopped by the ids it was given."""

    def __init__(self):
        self.started = []

    def start(self, command, **kwargs):
        p = subprocess.Popen(command, **kwargs)
        self.started.append(p)
        return p

    def stop(self, p, sig=signal.SIGTERM):
        if p.poll() is None:
            p.send_signal(sig)
        try:
            p.wait(timeout=5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()

    def stop_all(self):
        for p in reversed(self.started):
            self.stop(p)


class Recorder(threading.Thread):
    """Reads what the pipe sink plays (in real time) until stopped."""

    def __init__(self, fifo):
        super().__init__(daemon=True)
        # The server holds the pipe open for writing, so this open does not wait.
        self.fd = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
        self.data = bytearray()
        self.lock = threading.Lock()
        self.done = threading.Event()

    def run(self):
        while not self.done.is_set():
            ready, _, _ = select.select([self.fd], [], [], 0.05)
            if not ready:
                continue
            try:
                chunk = os.read(self.fd, 65536)
            except BlockingIOError:
                continue
            if not chunk:
                break
            with self.lock:
                self.data += chunk

    def stop(self):
        if not self.done.is_set():
            self.done.set()
            self.join(timeout=5)
            os.close(self.fd)

    def samples(self):
        with self.lock:
            data = bytes(self.data[:len(self.data) // 2 * 2])
        samples = array.array("h")
        samples.frombytes(data)
        if sys.byteorder != "little":
            samples.byteswap()
        return samples


def wait_for(what, find, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


def read_line(pipe, timeout):
    """The first line a process writes, or what it wrote until it ended or the time ran out."""
    line = b""
    deadline = time.monotonic() + timeout
    while not line.endswith(b"\n") and time.monotonic() < deadline:
        ready, _, _ = select.select([pipe], [], [], 0.1)
        if ready:
            byte = os.read(pipe.fileno(), 1)
            if not byte:
                break
            line += byte
    return line.decode(errors="replace")


def analyse(samples):
    """The loud stretch of the recording: its length, level, period and duty."""
    threshold = AMPLITUDE * 256 // 3
    loud = [i for i, s in enumerate(samples) if abs(s) > threshold]
    if not loud:
        return None
    first, last = loud[0], loud[-1]
    # Whole periods from the first rising edge, away from the resampler's ringing at the ends.
    tone = samples[first:last + 1]
    rising = []
    below = tone[0] < 0
    for i, s in enumerate(tone):
        if below and s > threshold:
            rising.append(i)
            below = False
        elif not below and s < -threshold:
            below = True
    if len(rising) < 3:
        return None
    span = tone[rising[0]:rising[-1]]
    periods = len(rising) - 1
    levels = sorted(abs(s) for s in span)
    return {
        "seconds": (last - first + 1) / RATE,
        "period": len(span) / periods,
        "level": levels[len(levels) // 2],
        "high": sum(1 for s in span if s > 0) / len(span),
        # After the resampler's last ringing.
        "tail": samples[last + RATE // 200:],
    }


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    driver, module = sys.argv[1:]
    for tool in TOOLS:
        if shutil.which(tool) is None:
            skip(f"{tool} not found (packages pulseaudio, pulseaudio-utils)")
    work = tempfile.mkdtemp(prefix="zorvel-pulse-")
    run = os.path.join(work, "run")
    os.mkdir(run, 0o700)
    socket = os.path.join(run, "native")
    fifo = os.path.join(work, "sink.fifo")
    with open(os.path.join(work, "client.conf"), "w") as f:
        f.write("autospawn = no\n")
    env = dict(os.environ, HOME=os.path.join(work, "home"), XDG_RUNTIME_DIR=run,
               PULSE_RUNTIME_PATH=run, PULSE_STATE_PATH=os.path.join(work, "state"),
               PULSE_CLIENTCONFIG=os.path.join(work, "client.conf"),
               PULSE_SERVER=f"unix:{socket}",
               # No session bus to look for and none to start (from an X display).
               DBUS_SESSION_BUS_ADDRESS=f"unix:path={work}/no-bus")
    env.pop("DISPLAY", None)
    env.pop("PULSE_SINK", None)
    processes = Processes()
    recorder = None
    results = []

    def check(name, condition, detail=""):
        results.append((name, bool(condition)))
        print(("PASS" if condition else "FAIL") + f": {name}" + (f" ({detail})" if detail else ""))

    def log(name):
        try:
            with open(os.path.join(work, name), "rb") as f:
                return f.read().decode(errors="replace")[-1500:]
        except OSError:
            return ""

    try:
        # The socket's folder is the user's alone, so the server asks no cookie. The output is
        # a pipe played by the clock: a null sink renders seconds at once, longer than a
        # stream's buffer, and its monitor would hold gaps that no speaker would play.
        server_log = open(os.path.join(work, "pulseaudio.log"), "wb")
        server = processes.start(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
             "--use-pid-file=no", "--log-target=stderr",
             "-L", f"module-native-protocol-unix socket={socket} auth-anonymous=1",
             "-L", f"module-pipe-sink sink_name={SINK} file={fifo} format=s16le rate={RATE} "
                   "channels=1 use_system_clock_for_timing=yes"],
            env=env, stdout=server_log, stderr=subprocess.STDOUT)
        server_log.close()

        def ready():
            if server.poll() is not None:
                skip("the sound server did not start: " + log("pulseaudio.log"))
            return subprocess.run(["pactl", "info"], env=env, capture_output=True,
                                  timeout=5).returncode == 0
        try:
            wait_for("the sound server", ready, timeout=10)
        except AssertionError:
            skip("the sound server did not answer within 10 s: " + log("pulseaudio.log"))

        recorder = Recorder(fifo)
        recorder.start()
        time.sleep(0.3)  # some silence before the tone

        app_env = dict(env, QT_QPA_PLATFORM="offscreen", TEMP=work,
                       XDG_CONFIG_HOME=os.path.join(work, "config"),
                       XDG_CACHE_HOME=os.path.join(work, "cache"),
                       XDG_DATA_HOME=os.path.join(work, "data"))
        app_log = open(os.path.join(work, "driver.log"), "wb")
        app = processes.start([driver, module, str(FREQUENCY), str(SECONDS)], env=app_env,
                              stdout=subprocess.PIPE, stderr=app_log)
        app_log.close()
        first = read_line(app.stdout, timeout=20)
        if not first.startswith("playing"):
            processes.stop(app)
            raise AssertionError(f"the tone did not start ({app.returncode}): "
                                 + log("driver.log"))
        print(first.strip())

        def program_stream():
            listing = subprocess.run(["pactl", "list", "sink-inputs"], env=env,
                                     capture_output=True, text=True, timeout=5).stdout
            for block in listing.split("\n\n"):
                if f'application.process.id = "{app.pid}"' in block:
                    return block
            return None
        try:
            stream = wait_for("the program's stream", program_stream, timeout=SECONDS)
        except AssertionError:
            stream = None
        check("the program's stream is on the sound server", stream)
        # pactl gives the stream's sample format on a line of its own: "<format> <n>ch <rate>Hz".
        sample_format = re.search(r"^\s*Sample \w+: (\S+ \d+ch \d+Hz)\s*$", stream or "", re.M)
        sample_format = sample_format.group(1).strip() if sample_format else ""
        check("the stream is 8-bit mono at 22050 Hz", sample_format == "u8 1ch 22050Hz", sample_format)

        try:
            app.wait(timeout=SECONDS + 20)
        except subprocess.TimeoutExpired:
            processes.stop(app)
        rest = app.stdout.read().decode()
        if app.returncode != 0 or "stopped" not in rest:
            raise AssertionError(f"the program failed ({app.returncode}): " + log("driver.log"))
        try:
            wait_for("the tone and the silence after it in the recording",
                     lambda: (lambda found: found and len(found["tail"]) > RATE // 5)(
                         analyse(recorder.samples())), timeout=5)
        except AssertionError:
            pass  # what there is is checked below
        recorder.stop()
        samples = recorder.samples()
        found = analyse(samples)
        peak = max((abs(v) for v in samples), default=0)
        check("the recording holds the tone", found,
              f"{len(samples) / RATE:.2f} s recorded, peak level {peak}")
        if found:
            expected_period = PERIOD * RATE / TONE_RATE
            check("the tone lasts as long as it played", abs(found["seconds"] - SECONDS) < 0.2,
                  f"{found['seconds']:.3f} s")
            check("the tone has its period", abs(found["period"] - expected_period) < 0.5,
                  f"{found['period']:.2f} samples at {RATE} Hz, {RATE / found['period']:.1f} Hz")
            level = AMPLITUDE * 256
            check("the tone has its amplitude", abs(found["level"] - level) < level * 0.1,
                  f"median level {found['level']} of {level}")
            # Each period's low half is p / 2 + 1 samples, its high half p / 2 - 1: nearer to
            # this than to the other way round.
            duty = (PERIOD // 2 - 1) / PERIOD
            check("the tone is high for its shorter half", abs(found["high"] - duty) < 1 / PERIOD,
                  f"high {found['high']:.3f} of each period, {duty:.3f} expected")
            tail = found["tail"]
            check("silence after the tone stops",
                  len(tail) > RATE // 10 and max((abs(s) for s in tail), default=0) < 200,
                  f"{len(tail) / RATE:.2f} s after it")
    except AssertionError as e:
        print(f"FAIL: {e}")
        results.append(("run", False))
    finally:
        if recorder is not None:
            recorder.stop()
        processes.stop_all()
        shutil.rmtree(work, ignore_errors=True)
    failed = [name for name, ok in results if not ok]
    print(f"{len(results) - len(failed)} of {len(results)} checks passed")
    return 1 if failed or not results else 0


if __name__ == "__main__":
    sys.exit(main())
