#!/usr/bin/env python3
# The spreadsheet bridge: drives LibreOffice Calc through UNO for the interpreter, one
# request per line on standard input and one answer per line on standard output.
#
# Requests: tab-separated fields, escaped with \\ \t \n \r. START visible|hidden, NEW,
# OPEN path, CLOSE, WRITE cell value, READ cell, STOP. Answers: "OK" or "ERR", a tab and an
# escaped text; READ answers "N" and a number or "T" and a text. At the end of standard
# input a hidden application is ended; a visible one stays with its user.
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

START_TIMEOUT = 80


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def unescape(text):
    out, k = [], 0
    while k < len(text):
        c = text[k]
        if c == "\\" and k + 1 < len(text):
            k += 1
            c = {"t": "\t", "n": "\n", "r": "\r"}.get(text[k], text[k])
        out.append(c)
        k += 1
    return "".join(out)


def answer(ok, text=""):
    sys.stdout.write(("OK" if ok else "ERR") + "\t" + escape(text) + "\n")
    sys.stdout.flush()


class Calc:
    def __init__(self):
        self.process = None
        self.profile = None
        self.desktop = None
        self.visible = False
        self.documents = []

    def start(self, visible):
        import uno
        from com.sun.star.connection import NoConnectException

        soffice = shutil.which("soffice") or "/usr/lib/libreoffice/program/soffice"
        if not os.path.exists(soffice):
            raise RuntimeError("LibreOffice is not installed")
        self.visible = visible
        # A private profile: a LibreOffice the user already runs is never taken over, and
        # nothing of a run is left in the user's own profile.
        self.profile = tempfile.mkdtemp(prefix="veltriane-calc-")
        pipe = "veltriane-calc-%d" % os.getpid()
        args = [soffice, "--norestore", "--nologo", "--nodefault", "--nolockcheck",
                "-env:UserInstallation=" + uno.systemPathToFileUrl(self.profile),
                "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % pipe]
        if not visible:
            args[1:1] = ["--headless", "--invisible"]
        self.process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + START_TIMEOUT
        while True:
            try:
                context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except NoConnectException:
                if self.process.poll() is not None:
                    raise RuntimeError("LibreOffice ended while starting")
                if time.monotonic() > deadline:
                    raise RuntimeError("LibreOffice did not start in time")
                time.sleep(0.2)
        self.desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)

    def load(self, url):
        from com.sun.star.beans import PropertyValue
        hidden = PropertyValue()
        hidden.Name, hidden.Value = "Hidden", not self.visible
        document = self.desktop.loadComponentFromURL(url, "_blank", 0, (hidden,))
        if document is None:
            raise RuntimeError("cannot open " + url)
        self.documents.append(document)

    def open(self, path):
        import uno
        if not os.path.isfile(path):
            raise RuntimeError("the file " + path + " does not exist")
        self.load(uno.systemPathToFileUrl(path))

    def close_all(self):
        for document in self.documents:
            try:
                document.close(True)
            except Exception:
                pass
        self.documents = []

    def sheet(self):
        # The active workbook is the last one opened; its active sheet, or its first.
        if not self.documents:
            raise RuntimeError("no workbook is open")
        document = self.documents[-1]
        controller = document.getCurrentController()
        if controller is not None:
            return controller.getActiveSheet()
        return document.Sheets.getByIndex(0)

    def write(self, cell, value):
        cells = self.sheet().getCellRangeByName(cell)
        address = cells.getRangeAddress()
        for row in range(address.EndRow - address.StartRow + 1):
            for column in range(address.EndColumn - address.StartColumn + 1):
                # As typed into the cell: "5" is a number, "=A1*2" a formula, anything else text.
                cells.getCellByPosition(column, row).setFormula(value)

    def read(self, cell):
        from com.sun.star.table.CellContentType import EMPTY, VALUE, TEXT
        target = self.sheet().getCellRangeByName(cell).getCellByPosition(0, 0)
        kind = target.getType()
        if kind == EMPTY:
            return "T"
        if kind == VALUE:
            return "N" + repr(target.getValue())
        if kind == TEXT:
            return "T" + target.getString()
        # A formula: its result, a number when it gives one.
        if target.getError() == 0 and target.FormulaResultType2 == 1:
            return "N" + repr(target.getValue())
        return "T" + target.getString()

    def stop(self):
        self.close_all()
        if self.desktop is not None:
            try:
                self.desktop.terminate()
            except Exception:
                pass
        self.desktop = None
        if self.process is not None:
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None
        if self.profile:
            shutil.rmtree(self.profile, ignore_errors=True)
        self.profile = None


def main():
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    sys.stdin.reconfigure(encoding="utf-8", errors="replace")
    sys.stdout.reconfigure(encoding="utf-8", errors="replace")
    calc = Calc()
    for line in sys.stdin:
        fields = [unescape(f) for f in line.rstrip("\n").split("\t")]
        verb = fields[0]
        try:
            if verb == "START":
                calc.start(len(fields) > 1 and fields[1] == "visible")
                answer(True)
            elif verb == "NEW":
                calc.load("private:factory/scalc")
                answer(True)
            elif verb == "OPEN":
                calc.open(fields[1])
                answer(True)
            elif verb == "CLOSE":
                calc.close_all()
                answer(True)
            elif verb == "WRITE":
                calc.write(fields[1], fields[2])
                answer(True)
            elif verb == "READ":
                answer(True, calc.read(fields[1]))
            elif verb == "STOP":
                calc.stop()
                answer(True)
                return
            else:
                answer(False, "unknown request " + verb)
        except ImportError as e:
            answer(False, "the UNO bindings (python3-uno) are not installed: %s" % e)
            return
        except Exception as e:  # the application's own message goes back to the program
            answer(False, "Calc: %s" % (getattr(e, "Message", "") or e))
            if verb == "START":
                calc.stop()
                return
    if not calc.visible:
        calc.stop()


if __name__ == "__main__":
    main()
