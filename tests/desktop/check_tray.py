#!/usr/bin/env python3
"""The status item on a desktop with a StatusNotifierItem host, played by a stand-in watcher on a
private session bus (run under dbus-run-session and xvfb-run).

    check_tray.py NIMBRAL_BINARY WM_CLASS

The program started in the background registers its item with the watcher; the item's menu,
read over com.canonical.dbusmenu, holds the status item's entries; activating the item shows the
window, whose WM_CLASS is the one the desktop entry names; the menu's Quit ends the program."""
import os
import select
import subprocess
import sys
import tempfile
import time

import dbus
import dbus.service

WATCHER = 'org.kde.StatusNotifierWatcher'
ITEM = 'org.kde.StatusNotifierItem'
MENU = 'com.canonical.dbusmenu'
EXPECTED_MENU = ['Show / Hide Nimbral', 'Shrink to Bubble', 'Notes List', 'Pin on Top',
                 'Click-Through Mode', '-', 'New Note', 'Insert Checklist', '-', 'Quit Nimbral']


class Watcher(dbus.service.Object):
    """A host that accepts every item and prints each registration on a line of its own."""

    def __init__(self, bus):
        self.items = []
        self.bus_name = dbus.service.BusName(WATCHER, bus)
        super().__init__(bus, '/StatusNotifierWatcher')

    @dbus.service.method(WATCHER, in_signature='s', sender_keyword='sender')
    def RegisterStatusNotifierItem(self, service, sender=None):
        self.items.append(service)
        print(f'{sender} {service}', flush=True)
        self.StatusNotifierItemRegistered(service)

    @dbus.service.method(WATCHER, in_signature='s')
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(WATCHER, signature='s')
    def StatusNotifierItemRegistered(self, service):
        pass

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature='ss', out_signature='v')
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature='s', out_signature='a{sv}')
    def GetAll(self, interface):
        return {'RegisteredStatusNotifierItems': dbus.Array(self.items, signature='s'),
                'IsStatusNotifierHostRegistered': True,
                'ProtocolVersion': dbus.Int32(0)}


def serve_watcher():
    from dbus.mainloop.glib import DBusGMainLoop
    from gi.repository import GLib
    DBusGMainLoop(set_as_default=True)
    watcher = Watcher(dbus.SessionBus())
    print('ready', flush=True)
    GLib.MainLoop().run()
    return watcher


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.1)


def read_line(stream, seconds):
    """The next line the stand-in watcher prints, or '' when none comes in time."""
    ready, _, _ = select.select([stream], [], [], seconds)
    return stream.readline().decode() if ready else ''


def visible_windows(wm_class):
    found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--class', f'^{wm_class}$'],
                           capture_output=True, text=True)
    return found.stdout.split()


def menu_labels(layout):
    labels = []
    for child in layout[2]:
        properties = child[1]
        labels.append('-' if properties.get('type') == 'separator'
                      else str(properties.get('label', '')).replace('_', ''))
    return labels


def main(nimbral, wm_class):
    failures = []
    watcher = subprocess.Popen([sys.executable, __file__, '--watcher'], stdout=subprocess.PIPE,
                               bufsize=0)
    home = tempfile.TemporaryDirectory()
    program = None
    try:
        if read_line(watcher.stdout, 20).strip() != 'ready':
            return ['the stand-in watcher did not start']
        os.mkdir(os.path.join(home.name, 'runtime'), 0o700)
        environment = dict(os.environ,
                           XDG_CONFIG_HOME=os.path.join(home.name, 'config'),
                           XDG_DATA_HOME=os.path.join(home.name, 'share'),
                           XDG_RUNTIME_DIR=os.path.join(home.name, 'runtime'),
                           NIMBRAL_DATA=os.path.join(home.name, 'data'),
                           NIMBRAL_SYSTEM_BUS='unix:path=/nonexistent',
                           QT_QPA_PLATFORM='xcb')
        environment.pop('XDG_CURRENT_DESKTOP', None)
        program = subprocess.Popen([nimbral, '--login-launch'], env=environment)

        registration = read_line(watcher.stdout, 30).split()
        if len(registration) != 2:
            return ['the program registered no status item']
        sender, service = registration
        # An item registers its bus name, or only its object path on the sender's connection.
        name, path = (sender, service) if service.startswith('/') else (service, '/StatusNotifierItem')
        bus = dbus.SessionBus()
        item = bus.get_object(name, path)
        properties = item.GetAll(ITEM, dbus_interface=dbus.PROPERTIES_IFACE)
        menu = bus.get_object(name, properties['Menu'])
        # As a host does when the user opens the menu.
        menu.AboutToShow(0, dbus_interface=MENU)
        _, layout = menu.GetLayout(0, -1, ['label', 'type'], dbus_interface=MENU)
        if menu_labels(layout) != EXPECTED_MENU:
            failures.append(f'menu entries {menu_labels(layout)}')

        if visible_windows(wm_class):
            failures.append('a window shows after a start in the background')
        item.Activate(0, 0, dbus_interface=ITEM)
        if not wait_for(lambda: visible_windows(wm_class), 20):
            failures.append(f'no visible window of class {wm_class} after activating the item')

        quit_id = next(child[0] for child in layout[2]
                       if str(child[1].get('label', '')).replace('_', '') == 'Quit Nimbral')
        menu.Event(
            quit_id, 'clicked', dbus.String('', variant_level=1), dbus.UInt32(0), dbus_interface=MENU)
        try:
            code = program.wait(20)
            if code != 0:
                failures.append(f'Quit ended the program with status {code}')
        except subprocess.TimeoutExpired:
            failures.append("the menu's Quit did not end the program")
        return failures
    finally:
        for process in (program, watcher):
            if process and process.poll() is None:
                process.kill()
                process.wait()
        home.cleanup()


if __name__ == '__main__':
    if sys.argv[1:] == ['--watcher']:
        serve_watcher()
    else:
        problems = main(sys.argv[1], sys.argv[2])
        for problem in problems:
            print('FAIL:', problem)
        sys.exit(1 if problems else 0)
