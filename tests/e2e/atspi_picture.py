#!/usr/bin/env python3
"""The picture window as a screen reader finds it: for each shared picture
case that a screen reader's user can take (all but pointing at the chart),
starts the program, takes the steps through AT-SPI (the text set in the
number box, the options, buttons, check box and the error box's button
pressed by their actions), then walks the picture window's tree: the
window's name, each item's role as its kind is (label, check box, push
button, text, chart), shown or not as the case says, named by its text or
by the picture's accessible name, the charts by what the picture says of
them. Prints the tree as heard after the last case's steps.

Run on an X display of its own, in a D-Bus session of its own (the AT-SPI
bus is started from it):
    on-virtual-display.sh 96 dbus-run-session -- atspi_picture.py PROGRAM FORM_FACTS
"""
import json
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

DEADLINE = 20  # seconds for anything awaited, however loaded the machine is

ROLES = {
    "Label": Atspi.Role.LABEL,
    "CheckBox": Atspi.Role.CHECK_BOX,
    "CommandButton": Atspi.Role.PUSH_BUTTON,
    "Text": Atspi.Role.TEXT,
    "Chart": Atspi.Role.CHART,
}
# What a screen reader's user cannot do: point at a chart's dot.
UNREACHABLE = {"PointAt", "ClickPoint"}


def wait_for(condition, what, seconds=DEADLINE):
    """Runs the events until the condition holds; fails at the deadline."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    tick = GLib.timeout_add(20, lambda: True)
    try:
        while not condition():
            if time.monotonic() > end:
                raise AssertionError(f"not within {seconds} s: {what}")
            context.iteration(True)
    finally:
        GLib.source_remove(tick)


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def text_of(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


class Program:
    def __init__(self, program, facts):
        self.facts = facts
        self.names = {(c["name"], c["index"]): c["accessibleName"] for c in facts["table"]["controls"]}
        self.caption = facts["picture"]["window"]["caption"]
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        self.process = subprocess.Popen([program], env=environment)
        self.app = None
        wait_for(self.found, "the program on the AT-SPI bus")
        # No stale names or states: every question goes to the program.
        self.app.set_cache_mask(Atspi.Cache.NONE)
        self.main = {}
        wait_for(self.walk_main, "the main window's controls")
        self.picture = None
        wait_for(self.find_picture, "the picture window")
        self.items = []
        wait_for(self.walk_picture, "the picture window's items")

    def found(self):
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            if app.get_process_id() == self.process.pid and app.get_child_count() > 0:
                self.app = app
                return True
        return False

    def walk_main(self):
        wanted = set(self.names.values())

        def visit(node):
            if node.get_name() in wanted:
                self.main.setdefault(node.get_name(), node)
            for child in children(node):
                visit(child)

        visit(self.app)
        return wanted <= set(self.main)

    def find_picture(self):
        for window in children(self.app):
            if window.get_name() == self.caption:
                self.picture = window
                return True
        return False

    def walk_picture(self):
        """The picture window's items, in the table's order: the widgets
        that its frame holds."""
        found = []

        def visit(node):
            for child in children(node):
                if child.get_role() in ROLES.values():
                    found.append(child)
                else:
                    visit(child)

        visit(self.picture)
        self.items = found
        return len(found) == len(self.facts["picture"]["items"])

    def control(self, name, index=-1):
        return self.main[self.names[(name, index)]]

    def item(self, name):
        return self.items[[row["name"] for row in self.facts["picture"]["items"]].index(name)]

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=DEADLINE)

    def alert_button(self):
        """The error box's button while the box is up; none once it has
        gone (also while it goes, as it is walked)."""
        try:
            for window in children(self.app):
                if window.get_role() == Atspi.Role.ALERT and showing(window):
                    stack = [window]
                    while stack:
                        node = stack.pop()
                        if node.get_role() == Atspi.Role.PUSH_BUTTON:
                            return node
                        stack.extend(children(node))
        except GLib.Error:
            pass
        return None

    def take(self, step):
        what = step["what"]
        number = self.control("Text2")
        if what == "Type":
            Atspi.EditableText.set_text_contents(number, step["text"])
            wait_for(lambda: text_of(number) == step["text"], "the number typed")
        elif what == "ChooseRule":
            option = self.control("Option1", step["value"])
            Atspi.Action.do_action(option, 0)
            wait_for(lambda: option.get_state_set().contains(Atspi.StateType.CHECKED), "the option checked")
        elif what == "PressCheck":
            Atspi.Action.do_action(self.control("Command1", 0), 0)
            wait_for(lambda: self.alert_button() is not None or showing(self.item("Steps")),
                     "the check's figures, or the error box")
        elif what == "PressClear":
            Atspi.Action.do_action(self.control("Command1", 1), 0)
            wait_for(lambda: not showing(self.item("Steps")) and not showing(self.item("IntervalSummary")),
                     "the picture cleared")
        elif what == "RunInterval":
            summary = self.item("IntervalSummary")
            Atspi.Action.do_action(self.item("IntervalButton"), 0)
            wait_for(lambda: showing(summary) and summary.get_name() != "", "the interval's results")
        elif what == "ClickRecord":
            before = text_of(number)
            Atspi.Action.do_action(self.item(step["item"]), 0)
            wait_for(lambda: text_of(number) != before, "the record loaded into the main window")
        elif what == "LogScale":
            box = self.item("LogScale")
            wanted = bool(step["value"])
            if box.get_state_set().contains(Atspi.StateType.CHECKED) != wanted:
                Atspi.Action.do_action(box, 0)
            wait_for(lambda: box.get_state_set().contains(Atspi.StateType.CHECKED) == wanted, "the check box")
        elif what == "CloseError":
            wait_for(lambda: self.alert_button() is not None, "the error box")
            Atspi.Action.do_action(self.alert_button(), 0)
            wait_for(lambda: self.alert_button() is None, "the error box closed")
        else:
            raise AssertionError(f"a step that a screen reader's user cannot take: {what}")

    def problems(self, case):
        """What the tree says against the case."""
        found = []
        if self.picture.get_name() != self.caption:
            found.append(f"the window is named {self.picture.get_name()!r}")
        for row, node in zip(self.facts["picture"]["items"], self.items):
            if node.get_role() != ROLES[row["kind"]]:
                found.append(f"{row['name']}: role {Atspi.role_get_name(node.get_role())!r}, not {row['kind']}")
            if row["accessibleName"] and node.get_name() != row["accessibleName"]:
                found.append(f"{row['name']}: named {node.get_name()!r}, not {row['accessibleName']!r}")
        expected = {shown["item"]: shown["text"] for shown in case["items"]}
        for chart in case["charts"]:
            expected.setdefault(chart["item"], "" if chart["seriesSizes"] else None)
        for name, text in expected.items():
            node = self.item(name)
            if showing(node) != (text is not None):
                found.append(f"{name}: {'shown' if showing(node) else 'hidden'}, against the case")
            elif text and node.get_role() != Atspi.Role.TEXT and node.get_name() != text:
                found.append(f"{name}: named {node.get_name()!r}, not {text!r}")
        # A chart shown is named by what the picture says of it: the
        # sequence's by its fall, as the label says it.
        sequence, fall = self.item("SequenceChart"), self.item("Fall")
        if showing(sequence) and showing(fall) and fall.get_name() not in sequence.get_name():
            found.append(f"SequenceChart: named {sequence.get_name()!r}, without {fall.get_name()!r}")
        for name in ("SequenceChart", "IntervalChart"):
            if showing(self.item(name)) and not self.item(name).get_name():
                found.append(f"{name}: shown, without a name")
        return found

    def tree(self):
        lines = [f"{Atspi.role_get_name(self.picture.get_role())} {self.picture.get_name()!r}"]
        for row, node in zip(self.facts["picture"]["items"], self.items):
            state = "shown" if showing(node) else "hidden"
            lines.append(f"  {row['name']}: {Atspi.role_get_name(node.get_role())} {node.get_name()!r} ({state})")
        return "\n".join(lines)


def main():
    if len(sys.argv) != 3:
        print("usage: atspi_picture.py PROGRAM FORM_FACTS", file=sys.stderr)
        return 2
    program, form_facts = sys.argv[1:]
    facts = {
        "table": json.loads(subprocess.check_output([form_facts, "table"])),
        "picture": json.loads(subprocess.check_output([form_facts, "picture"])),
        "cases": json.loads(subprocess.check_output([form_facts, "picture-cases"])),
    }
    Atspi.init()
    failures = taken = 0
    # Last, the case that shows the most: 27 under the second rule with the
    # interval checked, whose tree is printed.
    cases = facts["cases"] + [{
        "name": "27 under the second rule, then the interval",
        "steps": [{"what": "Type", "text": "27"}, {"what": "ChooseRule", "value": 1}, {"what": "PressCheck"},
                  {"what": "RunInterval"}],
        "items": [], "charts": []}]
    for case in cases:
        if any(step["what"] in UNREACHABLE for step in case["steps"]):
            print(f"{case['name']}: points at the chart; left to the window's own test")
            continue
        taken += 1
        print(f"{case['name']}:", flush=True)
        client = None
        try:
            client = Program(program, facts)
            for step in case["steps"]:
                client.take(step)
            problems = client.problems(case)
            if case is cases[-1]:
                print(client.tree(), flush=True)
        except Exception as error:  # one case's fault; the others still run
            problems = [f"{type(error).__name__}: {error}"]
        finally:
            if client:
                client.stop()
        for problem in problems:
            print(f"FAIL {case['name']}: {problem}", flush=True)
        failures += bool(problems)
    print(f"{taken - failures} of {taken} cases as a screen reader finds them")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
