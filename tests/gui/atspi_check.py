#!/usr/bin/env python3
"""The program as a screen reader meets it, through AT-SPI in a real X session.

Starts Xvfb, a window manager and the accessibility bus in a private D-Bus session, runs the
program on a document of three resting results and checks with pyatspi that:
  - the main menu's title is exposed;
  - on the resting page a results-table cell holds the recorded "-82.2";
  - the report page's text includes "Average Resting Potentials";
  - the start dialog's field carries its question;
  - while the experiment runs, something describes the electrode;
  - Alt+M and Alt+S open the Mode and Sound menus.

Usage: atspi_check.py PROGRAM DOCUMENT_MAKER
Exit status 0 when every check passes, 1 when one fails, 77 when a tool is missing (skipped).
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
TOOLS = ["Xvfb", "dbus-run-session"]
WINDOW_MANAGERS = ["openbox", "xfwm4", "metacity", "fluxbox", "twm"]
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def skip(why):
    print(f"SKIP: {why}")
    sys.exit(SKIP)


def outer(argv):
    """Re-runs this script inside a private D-Bus session, so nothing of the user's is touched."""
    for tool in TOOLS:
        if shutil.which(tool) is None:
            skip(f"{tool} not found")
    if not os.path.exists(BUS_LAUNCHER):
        skip(f"{BUS_LAUNCHER} not found (package at-spi2-core)")
    if not any(shutil.which(wm) for wm in WINDOW_MANAGERS):
        skip("no window manager found (openbox, xfwm4, ...)")
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        skip("pyatspi not importable (package python3-pyatspi)")
    env = dict(os.environ, ZORVEL_ATSPI_INNER="1")
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    env.pop("AT_SPI_BUS_ADDRESS", None)
    return subprocess.call(["dbus-run-session", "--", sys.executable, __file__] + argv, env=env)


class Session:
    """Xvfb, a window manager and the accessibility bus; stopped by the ids they were given."""

    def __init__(self, home):
        self.processes = []
        self.home = home
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"], pass_fds=[write],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(xvfb)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read)
        os.environ["DISPLAY"] = ":" + number.decode().strip()
        wm = next(w for w in WINDOW_MANAGERS if shutil.which(w))
        self.start([wm])
        self.start([BUS_LAUNCHER, "--launch-immediately"])
        # Qt's bridge talks to the accessibility bus once accessibility is switched on.
        subprocess.call(["dbus-send", "--session", "--type=method_call", "--dest=org.a11y.Bus",
                         "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                         "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true"],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)

    def start(self, command, env=None):
        log = open(os.path.join(self.home, os.path.basename(command[0]) + ".log"), "wb")
        p = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT)
        log.close()
        self.processes.append(p)
        return p

    def log(self, command):
        with open(os.path.join(self.home, os.path.basename(command) + ".log"), "rb") as f:
            return f.read().decode(errors="replace")[-2000:]

    def stop(self):
        for p in reversed(self.processes):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
        for p in reversed(self.processes):
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()


def wait_for(what, find, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # objects come and go while the program changes page
            found = None
        if found:
            return found
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}")


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def find(root, role=None, name=None, name_start=None, showing=None):
    import pyatspi
    for node in walk(root):
        try:
            if role is not None and node.getRoleName() != role:
                continue
            if name is not None and node.name != name:
                continue
            if name_start is not None and not node.name.startswith(name_start):
                continue
            if showing is not None and node.getState().contains(pyatspi.STATE_SHOWING) != showing:
                continue
            return node
        except Exception:
            continue
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    action.doAction(0)


# X key codes of the evdev keymap that Xvfb starts with.
KEYCODES = {"alt": 64, "m": 58, "s": 39, "escape": 9, "down": 116, "end": 115}


def alt_key(letter):
    import pyatspi
    reg = pyatspi.Registry
    reg.generateKeyboardEvent(KEYCODES["alt"], None, pyatspi.KEY_PRESS)
    reg.generateKeyboardEvent(KEYCODES[letter], None, pyatspi.KEY_PRESSRELEASE)
    reg.generateKeyboardEvent(KEYCODES["alt"], None, pyatspi.KEY_RELEASE)


def key(name):
    import pyatspi
    pyatspi.Registry.generateKeyboardEvent(KEYCODES[name], None, pyatspi.KEY_PRESSRELEASE)


def focus_page(app):
    """Gives the keyboard focus back to the page if the menu bar holds it, where the arrow keys
    open menus instead of steering. The Alt+letter presses above can leave it there, depending
    on how their events fall: Qt's menu bar then takes the focus with no widget to hand it back
    to, and Escape keeps it there. A screen reader's user moves the focus as done here."""
    import pyatspi
    bar = find(app, "menu bar")
    if bar is None or not bar.getState().contains(pyatspi.STATE_FOCUSED):
        return
    cell_field = find(app, "image", "Cell field")
    if cell_field is not None and cell_field.parent is not None:
        cell_field.parent.queryComponent().grabFocus()
        wait_for("the page to take the focus",
                 lambda: cell_field.parent.getState().contains(pyatspi.STATE_FOCUSED), timeout=5)


def inner(program, maker):
    import pyatspi
    work = tempfile.mkdtemp(prefix="zorvel-atspi-")
    session = Session(work)
    results = []
    app_process = None
    try:
        document = os.path.join(work, "three_results.zv")
        subprocess.check_call([maker, document])
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", TEMP=work, HOME=work,
                   XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_RUNTIME_DIR=os.path.join(work, "run"))
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        app_process = session.start([program, document], env=env)
        desktop = pyatspi.Registry.getDesktop(0)
        def program_on_bus():
            if app_process.poll() is not None:
                raise AssertionError(f"the program ended ({app_process.returncode}): "
                                     + session.log(program))
            return next((a for a in desktop if a is not None and a.name.lower() == "zorvel"), None)
        try:
            # A first start after a build (libraries not yet in the page cache, the bus's
            # registry starting) has been seen to take more than 20 s on a loaded machine.
            app = wait_for("the program on the accessibility bus", program_on_bus, timeout=45)
        except AssertionError:
            names = [a.name for a in desktop if a is not None]
            raise AssertionError(f"the program is not on the accessibility bus (there: {names})")

        def check(name, condition, detail=""):
            results.append((name, bool(condition), detail))
            print(("PASS" if condition else "FAIL") + f": {name}" + (f" ({detail})" if detail else ""))

        # The welcome box comes first; its Close button sends it away.
        close = wait_for("the About box", lambda: find(app, "push button", "Close", showing=True))
        press(close)

        title = "Membrane Potential Simulations - Main Menu"
        check("main menu title exposed",
              wait_for("the main menu title", lambda: find(app, "panel", title)) is not None)

        # Alt+M and Alt+S open their menus: a popup menu shows with the menu's items.
        def popup_holding(item_name):
            for node in walk(app):
                try:
                    if (node.getRoleName() == "popup menu"
                            and node.getState().contains(pyatspi.STATE_SHOWING)
                            and find(node, "menu item", item_name) is not None):
                        return node
                except Exception:
                    continue
            return None
        # Keys go to the active window: wait until the main window has the focus back.
        wait_for("the main window to be active",
                 lambda: find(app, "frame") is not None
                 and find(app, "frame").getState().contains(pyatspi.STATE_ACTIVE))
        time.sleep(0.3)
        for letter, menu_name, item in (("m", "Mode", "Hypothetical Bilayer"),
                                        ("s", "Sound", "Beep")):
            alt_key(letter)
            try:
                opened = wait_for(f"the {menu_name} menu", lambda: popup_holding(item), timeout=5)
            except AssertionError:
                opened = None
            check(f"Alt+{letter.upper()} opens {menu_name}", opened is not None)
            key("escape")
            key("escape")
            time.sleep(0.3)

        press(wait_for("the resting button",
                       lambda: find(app, "push button", "Resting Potential Experiment",
                                    showing=True)))
        table = wait_for("the results table", lambda: find(app, "table", "Results table"))
        cells = []
        grid = table.queryTable()
        for r in range(grid.nRows):
            for c in range(grid.nColumns):
                cells.append(grid.getAccessibleAt(r, c).name)
        check("results table cell holds -82.2", "-82.2" in cells, f"{grid.nRows} rows: {cells}")
        heads = [grid.getColumnDescription(c) for c in range(grid.nColumns)]
        check("results table has its column heads", heads == ["[K]o", "Vav(mv)", "SEM", "n"],
              str(heads))

        press(find(app, "push button", "Show Report", showing=True))
        report = wait_for("the report text", lambda: find(app, "text", "Report"))
        text = report.queryText().getText(0, -1)
        check("report text includes Average Resting Potentials",
              "Average Resting Potentials" in text, f"{len(text)} characters")
        press(find(app, "push button", "Return from Report", showing=True))

        press(wait_for("Start Expt...",
                       lambda: find(app, "push button", "Start Expt...", showing=True)))
        field = wait_for("the start dialog's field",
                         lambda: find(app, "text", name_start="Enter the value of [K]o"))
        check("start dialog field carries its question", field is not None, field.name)
        press(find(app, "push button", "OK", showing=True))

        def electrode_described():
            cell_field = find(app, "image", "Cell field")
            if cell_field is None or not cell_field.description.startswith("Electrode"):
                return None
            return cell_field.description
        try:
            described = wait_for("the electrode's description", electrode_described)
        except AssertionError:
            described = None
        check("the running experiment describes the electrode", described, described or "")

        # The Down arrow steers the electrode, and the description follows (a few times a
        # second at most); End stops it.
        wait_for("the main window to be active again",
                 lambda: find(app, "frame").getState().contains(pyatspi.STATE_ACTIVE))
        time.sleep(0.5)  # the dialog's window goes first
        focus_page(app)
        key("down")
        try:
            moving = wait_for("the electrode moving down", lambda: (
                electrode_described() or "") if "moving down" in (electrode_described() or "")
                else None, timeout=5)
        except AssertionError:
            moving = None
        check("Down arrow moves the electrode, as described", moving, moving or "")
        key("end")
    finally:
        if app_process is not None and app_process.poll() is None:
            app_process.send_signal(signal.SIGKILL)
        session.stop()
        shutil.rmtree(work, ignore_errors=True)
    failed = [name for name, ok, _ in results if not ok]
    print(f"{len(results) - len(failed)} of {len(results)} checks passed")
    return 1 if failed or not results else 0


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    if os.environ.get("ZORVEL_ATSPI_INNER") != "1":
        return outer(sys.argv[1:])
    try:
        return inner(sys.argv[1], sys.argv[2])
    except AssertionError as e:
        print(f"FAIL: {e}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
