#!/usr/bin/env python3
"""What Orca and other AT-SPI screen readers hear of a check: for each of the
shared announcement cases, starts the program, works it through AT-SPI as a
screen reader's user would (the text set in the number box, which has the
focus; the options and buttons pressed by their actions) and listens, in this
process of its own, for the notification's `showing` event, its role and its
name; no focus moves to it. The program gives its main window the focus at
start, in the transcript box, also on a display without a window manager
(the picture window beside it does not take it): what is heard is counted
from then on. (The Qt window's own test shows the focus staying in the
number box.)

Run on an X display of its own, in a D-Bus session of its own (the AT-SPI
bus is started from it):
    on-virtual-display.sh 96 dbus-run-session -- atspi_announcement.py PROGRAM FORM_FACTS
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


def drain():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


class Client:
    def __init__(self, program, facts):
        self.program = program
        self.names = {(c["name"], c["index"]): c["accessibleName"] for c in facts["table"]["controls"]}
        self.events = []  # (kind, role, name) as heard
        self.listeners = []
        for kind in ("object:state-changed:showing", "object:state-changed:focused"):
            listener = Atspi.EventListener.new(self.heard)
            listener.register(kind)
            self.listeners.append(listener)

    def heard(self, event):
        if event.detail1 != 1:
            return
        try:
            if event.source.get_process_id() != self.process.pid:
                return
            role, name = event.source.get_role(), event.source.get_name()
        except GLib.Error:
            return  # gone meanwhile
        kind = event.type.split(":")[-1]
        self.events.append((kind, role, name))
        print(f"  {event.type} role={Atspi.role_get_name(role)!r} name={name!r}", flush=True)

    def start(self):
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        self.process = subprocess.Popen([self.program], env=environment)
        self.app = None

        def found():
            desktop = Atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is not None and app.get_process_id() == self.process.pid and app.get_child_count() > 0:
                    self.app = app
                    return True
            return False

        wait_for(found, "the program on the AT-SPI bus")
        self.controls = {}
        wait_for(self.walk, "the program's controls")
        transcript = self.control("Text1", 0)
        wait_for(lambda: transcript.get_state_set().contains(Atspi.StateType.FOCUSED),
                 "the focus at start in the transcript box")
        drain()
        self.events.clear()

    def walk(self):
        wanted = set(self.names.values())

        def visit(node):
            name = node.get_name()
            if name in wanted and name not in self.controls:
                self.controls[name] = node
            for i in range(node.get_child_count()):
                child = node.get_child_at_index(i)
                if child is not None:
                    visit(child)

        visit(self.app)
        return wanted <= set(self.controls)

    def control(self, name, index=-1):
        return self.controls[self.names[(name, index)]]

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=DEADLINE)

    def notifications(self):
        return [name for kind, role, name in self.events if kind == "showing" and role == Atspi.Role.NOTIFICATION]

    def alerts(self):
        return [e for e in self.events if e[0] == "showing" and e[1] == Atspi.Role.ALERT]

    def text_of(self, node):
        return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))

    def run(self, case):
        number = self.control("Text2")
        transcript = self.control("Text1", 0)
        for step in case["steps"]:
            what = step["what"]
            if what == "ChooseRule":
                option = self.control("Option1", step["rule"])
                Atspi.Action.do_action(option, 0)
                wait_for(lambda: option.get_state_set().contains(Atspi.StateType.CHECKED), "the option checked")
            elif what == "Type":
                Atspi.EditableText.set_text_contents(number, step["text"])
                wait_for(lambda: self.text_of(number) == step["text"], "the number typed")
            elif what == "PressCheck":
                heard, alerts = len(self.notifications()), len(self.alerts())
                Atspi.Action.do_action(self.control("Command1", 0), 0)
                wait_for(lambda: len(self.notifications()) > heard or len(self.alerts()) > alerts,
                         "a notification, or the error box")
            elif what == "PressClear":
                Atspi.Action.do_action(self.control("Command1", 1), 0)
                wait_for(lambda: self.text_of(transcript) == "", "the transcript emptied")
            else:
                raise AssertionError(f"a step that a screen reader client does not take: {what}")
        # Whatever the program said after the last step reaches us before the
        # answer to a call made after it.
        self.text_of(transcript)
        drain()


def main():
    if len(sys.argv) != 3:
        print("usage: atspi_announcement.py PROGRAM FORM_FACTS", file=sys.stderr)
        return 2
    program, form_facts = sys.argv[1:]
    facts = json.loads(subprocess.check_output([form_facts, "cases"]))
    facts["table"] = json.loads(subprocess.check_output([form_facts, "table"]))
    Atspi.init()
    failures = 0
    for case in facts["announcements"]:
        print(f"{case['name']}:", flush=True)
        client = Client(program, facts)
        try:
            client.start()
            client.run(case)
            problems = []
            if client.notifications() != case["announcements"]:
                problems.append(f"heard {client.notifications()}, not {case['announcements']}")
            # Nothing but the error box takes the focus (the options,
            # clicked, may), and the notification never.
            gained = [e for e in client.events
                      if e[0] == "focused" and e[1] not in (Atspi.Role.RADIO_BUTTON, Atspi.Role.PUSH_BUTTON)
                      and not client.alerts()]
            if gained:
                problems.append(f"the focus moved: {gained}")
        except Exception as error:  # one case's fault; the others still run
            problems = [f"{type(error).__name__}: {error}"]
        finally:
            client.stop()
            for listener, kind in zip(client.listeners, ("object:state-changed:showing", "object:state-changed:focused")):
                listener.deregister(kind)
        for problem in problems:
            print(f"FAIL {case['name']}: {problem}", flush=True)
        failures += bool(problems)
    print(f"{len(facts['announcements']) - failures} of {len(facts['announcements'])} cases as heard")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
