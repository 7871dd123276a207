#!/usr/bin/python3
"""Reads and drives one program's accessibility tree over AT-SPI for the journey tests.

Starts the accessibility bus and says {"ready": true}, so the program started next finds it; then
answers one JSON request per line on stdin, each naming the program by its "pid", with one JSON
line on stdout:
  {"cmd": "dump", "menus": M}                every showing node of the program's windows, and
                                             with M the items of the menu bar's closed menus
  {"cmd": "node", "path": P}                 the node at P as dump describes it, or null
  {"cmd": "act", "path": P, "action": A}     performs the node's action named A (or its first)
  {"cmd": "focus", "path": P}                gives the node the keyboard focus
  {"cmd": "extents", "path": P, "offset": N} where the text's N-th character lies on the screen
A path is the list of child indices from the program's application node, as dump reports it;
popup menus are no children of the application, so they are learnt from the events that show them
and a path that starts at the k-th of them starts with -1 - k.
"""
import json
import sys

import pyatspi
from gi.repository import Atspi, GLib

Atspi.set_timeout(2000, 20000)

popups = []


def on_shown(event):
    try:
        if event.detail1 and event.source.getRoleName() in ("popup menu", "menu") and event.source not in popups:
            popups.append(event.source)
    except GLib.GError:  # shown and gone again before it was asked
        pass


def pump_events():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def state_names(node):
    return [Atspi.StateType(int(s)).value_nick for s in node.getState().getStates()]


def box(extents):
    if isinstance(extents, tuple):
        return list(extents)
    return [extents.x, extents.y, extents.width, extents.height]


TEXT_ROLES = ("text", "entry", "paragraph", "document text", "document frame", "terminal", "password text")
VALUE_ROLES = ("slider", "spin button", "scroll bar", "progress bar", "dial")


def describe(node, path):
    states = state_names(node)
    role = node.getRoleName()
    entry = {"path": path, "role": role, "name": node.name or "", "states": states}
    try:
        entry["box"] = box(node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
    except NotImplementedError:
        entry["box"] = [0, 0, 0, 0]
    try:
        action = node.queryAction()
        entry["actions"] = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        entry["actions"] = []
    if role not in TEXT_ROLES and role not in VALUE_ROLES:
        return entry
    try:
        text = node.queryText()
        entry["text"] = text.getText(0, -1)
        if "focused" in states:
            # Past the last character the caret sits where the last one ends.
            offset = min(text.caretOffset, max(text.characterCount - 1, 0))
            entry["caret"] = box(text.getCharacterExtents(offset, pyatspi.DESKTOP_COORDS))
    except NotImplementedError:
        pass
    try:
        entry["value"] = node.queryValue().currentValue
    except NotImplementedError:
        pass
    return entry


def walk(node, path, out, menus):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        child_path = path + [index]
        entry = describe(child, child_path)
        # A closed menu of the menu bar is not showing; its items are still there to trigger.
        if "showing" not in entry["states"] and not (menus and entry["role"] in ("menu", "popup menu", "menu item")):
            continue
        out.append(entry)
        walk(child, child_path, out, menus)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def resolve(app, path):
    node = app
    for index in path:
        node = node.getChildAtIndex(index)
    return node


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:  # gone with its window
        return False


def answer(request):
    app = application(request["pid"])
    if app is None:
        return {"error": "no application"}
    pump_events()
    if request["cmd"] == "dump":
        nodes = []
        menus = request.get("menus", False)
        walk(app, [], nodes, menus)
        for index, popup in enumerate(popups):
            if showing(popup) and popup.get_process_id() == request["pid"]:
                nodes.append(describe(popup, [-1 - index]))
                walk(popup, [-1 - index], nodes, menus)
        return {"nodes": nodes}
    path = request["path"]
    try:
        node = resolve(popups[-1 - path[0]], path[1:]) if path[0] < 0 else resolve(app, path)
    except (IndexError, AttributeError, GLib.GError):  # the tree changed under that path
        if request["cmd"] != "node":
            raise
        node = None
    if request["cmd"] == "node":
        return {"node": describe(node, path) if node is not None else None}
    if request["cmd"] == "focus":
        return {"ok": bool(node.queryComponent().grabFocus())}
    if request["cmd"] == "extents":
        return {"box": box(node.queryText().getCharacterExtents(request["offset"], pyatspi.DESKTOP_COORDS))}
    if request["cmd"] == "act":
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        wanted = request.get("action") or (names[0] if names else None)
        if wanted not in names:
            return {"error": "no action %s among %s" % (wanted, names)}
        return {"ok": bool(action.doAction(names.index(wanted)))}
    return {"error": "unknown command"}


def main():
    # The first call on the desktop activates the accessibility bus and its registry.
    pyatspi.Registry.getDesktop(0).childCount
    listener = Atspi.EventListener.new(on_shown)
    listener.register("object:state-changed:showing")
    sys.stdout.write(json.dumps({"ready": True}) + "\n")
    sys.stdout.flush()
    for line in sys.stdin:
        try:
            reply = answer(json.loads(line))
        except Exception as error:  # a node that went away mid-walk: the caller asks again
            reply = {"error": "%s: %s" % (type(error).__name__, error)}
        sys.stdout.write(json.dumps(reply) + "\n")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
