#!/usr/bin/python3
# A host that shares no code with the module: it knows only the README's host
# contract. It opens the database with PyQt6's Qt SQL, writes the hand-over
# rows, and runs load -> DBSync -> the receiving list (non-modal) -> LibExit
# -> unload several times in one process. Any modal window that shows up
# (an error dialog, a message box) is recorded when shown, closed, and fails
# the run.
#
#   pyqt_host.py --module LIB (--sqlite DIR | --postgres URL) [--rounds N]
#
# Prints one line "round N: rows R: <first row's cells>" per round and exits 0 when every round
# showed the list with rows and nothing modal; otherwise prints why on
# standard error and exits 1.
import argparse
import ctypes
import os
import sys
import urllib.parse

from PyQt6.QtCore import QEvent, QObject, QTimer
from PyQt6.QtSql import QSqlDatabase, QSqlQuery
from PyQt6.QtWidgets import QApplication, QTableView

CONNECTION = "pyqt_host"


def fail(message):
    print("pyqt_host: " + message, file=sys.stderr)
    sys.exit(1)


def qt_core_files():
    """Every libQt6Core file mapped into this process."""
    with open("/proc/self/maps") as maps:
        return sorted({line.split()[-1] for line in maps if "libQt6Core.so" in line})


def open_database(args):
    if args.sqlite:
        db = QSqlDatabase.addDatabase("QSQLITE", CONNECTION)
        db.setDatabaseName(os.path.join(args.sqlite, "main.sqlite"))
        if not db.open():
            fail("SQLite: " + db.lastError().text())
        # The host writes the hand-over rows, so it attaches the schema that
        # holds them; the module attaches the others.
        q = QSqlQuery(db)
        q.prepare("ATTACH DATABASE ? AS talmo")
        q.addBindValue(os.path.join(args.sqlite, "talmo.sqlite"))
        if not q.exec():
            fail("ATTACH: " + q.lastError().text())
        return db, args.sqlite
    url = urllib.parse.urlsplit(args.postgres)
    db = QSqlDatabase.addDatabase("QPSQL", CONNECTION)
    db.setHostName(url.hostname or "127.0.0.1")
    db.setPort(url.port or 5432)
    db.setDatabaseName(url.path.lstrip("/"))
    db.setUserName(urllib.parse.unquote(url.username or ""))
    db.setPassword(urllib.parse.unquote(url.password or os.environ.get("PGPASSWORD", "")))
    if not db.open():
        fail("PostgreSQL: " + db.lastError().text())
    clean = url._replace(netloc="%s@%s:%d" % (url.username or "", url.hostname, url.port or 5432))
    return db, urllib.parse.urlunsplit(clean)


class ModalWatch(QObject):
    """Every modal window (an error dialog, a message box) as it is shown:
    recorded, then closed from its own event loop."""

    def __init__(self):
        super().__init__()
        self.seen = []

    def eventFilter(self, watched, event):
        if event.type() == QEvent.Type.Show and watched.isWidgetType() and watched.isWindow() and watched.isModal():
            self.seen.append("%s %r" % (watched.objectName(), watched.windowTitle()))
            QTimer.singleShot(0, watched.close)
        return False


def write_hand_over(db, server):
    rows = [("LANGUAGE", "1"), ("DEFAULT COMPANY", "1"), ("SERVER NAME", server), ("USER NAME", "GERENTE")]
    for order, (name, value) in enumerate(rows, 1):
        q = QSqlQuery(db)
        q.prepare("INSERT INTO talmo.talmo_session (name, c_value, n_value) VALUES (?, ?, ?)")
        q.addBindValue("*BDE*" + name)
        q.addBindValue(value)
        q.addBindValue(order)
        if not q.exec():
            fail("hand-over row: " + q.lastError().text())


def one_round(app, db, server, module, number):
    write_hand_over(db, server)
    lib = ctypes.CDLL(module)
    lib.DBSync.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_void_p]
    lib.DBSync.restype = None
    lib.Ex_F_RecebimentoGado.argtypes = [ctypes.c_void_p, ctypes.c_ubyte]
    lib.Ex_F_RecebimentoGado.restype = None
    lib.LibExit.argtypes = []
    lib.LibExit.restype = None

    watch = ModalWatch()
    app.installEventFilter(watch)

    lib.DBSync(None, CONNECTION.encode(), None)
    left = QSqlQuery(db)
    left.exec("SELECT COUNT(*) FROM talmo.talmo_session WHERE name LIKE '*BDE*%'")
    left.next()
    if left.value(0) != 0:
        fail("round %d: DBSync left %s hand-over rows" % (number, left.value(0)))

    lib.Ex_F_RecebimentoGado(None, 0)
    app.processEvents()
    lists = [w for w in QApplication.topLevelWidgets() if w.objectName() == "F_RecebimentoGado" and w.isVisible()]
    if len(lists) != 1:
        fail("round %d: %d receiving lists open" % (number, len(lists)))
    grid = lists[0].findChild(QTableView, "DBGrid1")
    model = grid.model() if grid is not None else None
    rows = model.rowCount() if model is not None else -1
    first = " | ".join(str(model.index(0, c).data()) for c in range(model.columnCount())) if rows > 0 else ""
    del model
    app.removeEventFilter(watch)
    modals = watch.seen
    del lists, grid

    lib.LibExit()
    app.processEvents()
    if [w for w in QApplication.topLevelWidgets() if w.objectName() == "F_RecebimentoGado"]:
        fail("round %d: a receiving list outlived LibExit" % number)
    handle = lib._handle
    del lib
    libc = ctypes.CDLL(None)
    libc.dlclose.argtypes = [ctypes.c_void_p]
    if libc.dlclose(handle) != 0:
        fail("round %d: the library did not unload" % number)
    # glibc keeps a library mapped until the thread ends when it holds
    # thread_local objects with destructors (the module's statement caches
    # do): the next load then finds the same copy, which LibExit must have
    # left as a fresh one.
    if modals:
        fail("round %d: modal windows appeared: %s" % (number, "; ".join(modals)))
    if rows <= 0:
        fail("round %d: the list shows no rows" % number)
    print("round %d: rows %d: %s" % (number, rows, first), flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--module", required=True)
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--sqlite")
    where.add_argument("--postgres")
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()

    app = QApplication([sys.argv[0]])
    db, server = open_database(args)
    ours = qt_core_files()
    for number in range(1, args.rounds + 1):
        one_round(app, db, server, os.path.abspath(args.module), number)
        if number == 1:
            # The module and PyQt6 must run on one Qt: a second libQt6Core
            # would give the module an application object of its own.
            both = qt_core_files()
            if len(both) != 1 or both != ours:
                fail("more than one Qt in the process: %s" % ", ".join(both))
    # The host's connection outlives the module and still works.
    q = QSqlQuery(db)
    if not q.exec("SELECT COUNT(*) FROM talmo.talmo_session"):
        fail("the host's connection after the module: " + q.lastError().text())
    db.close()
    del db
    QSqlDatabase.removeDatabase(CONNECTION)
    return 0


if __name__ == "__main__":
    sys.exit(main())
