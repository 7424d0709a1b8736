#!/usr/bin/env python3
"""Runs each test program of a build folder whole, once: every test of it in
one process, in its own order, so that a test relying on rows another test
left (or broken by them) fails here though it passes alone under ctest, one
test a process. Programs run side by side (jobs at once), those sharing a
server (ctest's RESOURCE_LOCK: the X display, the print queue) one after
another. Each program's output goes to <build>/whole/<program>.log.

Every test's file guard writes its verifications to one log
(QORVANE_GUARD_LOG): at the end the share of tests whose last verification
named no rule (held to every rule of the file) is printed, with the rules
named most.

    python3 scripts/whole.py <build folder> [jobs] [pattern]

pattern, a regular expression, narrows the run to the programs whose file
name it matches whole.

Prints "programs: N passed, N failed" and exits 1 when any failed.
"""
import collections
import concurrent.futures
import json
import os
import subprocess
import sys
import threading

# A program that hangs (waits on nothing, using no processor) is ended after
# this long; the tests themselves bound their children by processor time.
HANG = 3600


def programs(build):
    listing = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, check=True,
                             capture_output=True, text=True).stdout
    found = collections.OrderedDict()
    for test in json.loads(listing)["tests"]:
        command = test.get("command") or []
        # A test program of many tests, one a process under ctest; a test
        # that is one command of its own already runs whole there.
        if not any(arg.startswith("--gtest_filter") for arg in command[1:]):
            continue
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        program = command[0]
        entry = found.setdefault(program, {"env": {}, "cwd": build, "lock": None, "skip": None})
        for pair in properties.get("ENVIRONMENT", []):
            name, _, value = pair.partition("=")
            entry["env"][name] = value
        if properties.get("WORKING_DIRECTORY"):
            entry["cwd"] = properties["WORKING_DIRECTORY"]
        locks = properties.get("RESOURCE_LOCK") or []
        if locks:
            entry["lock"] = locks[0]
        if properties.get("SKIP_RETURN_CODE") is not None:
            entry["skip"] = int(properties["SKIP_RETURN_CODE"])
    return found


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = os.path.abspath(sys.argv[1])
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count() or 2
    logs = os.path.join(build, "whole")
    os.makedirs(logs, exist_ok=True)
    guard_log = os.path.join(logs, "guard.log")
    if os.path.exists(guard_log):
        os.remove(guard_log)
    found = programs(build)
    if len(sys.argv) > 3:
        import re
        only = re.compile(sys.argv[3])
        found = collections.OrderedDict((p, e) for p, e in found.items() if only.fullmatch(os.path.basename(p)))
    locks = collections.defaultdict(threading.Lock)
    results = {}

    def run(program, entry):
        name = os.path.basename(program)
        env = dict(os.environ)
        env.update(entry["env"])
        env["QORVANE_GUARD_LOG"] = guard_log
        lock = locks[entry["lock"]] if entry["lock"] else None
        if lock:
            lock.acquire()
        try:
            with open(os.path.join(logs, name + ".log"), "w") as out:
                try:
                    code = subprocess.run([program], cwd=entry["cwd"], env=env, stdout=out, stderr=subprocess.STDOUT,
                                          stdin=subprocess.DEVNULL, timeout=HANG).returncode
                except subprocess.TimeoutExpired:
                    code = "hung"
        finally:
            if lock:
                lock.release()
        results[name] = "skipped" if code == entry["skip"] else code

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for future in [pool.submit(run, program, entry) for program, entry in found.items()]:
            future.result()

    failed = sorted(name for name, code in results.items() if code not in (0, "skipped"))
    for name in failed:
        print("whole program failed: %s (%s), log: %s" % (name, results[name], os.path.join(logs, name + ".log")))
        with open(os.path.join(logs, name + ".log"), errors="replace") as log:
            lines = log.read().splitlines()
        for line in [l for l in lines if l.startswith("[  FAILED  ]")][:20]:
            print("    " + line)
    guard_share(guard_log)
    skipped = sum(1 for code in results.values() if code == "skipped")
    print("programs: %d passed, %d failed" % (len(results) - len(failed) - skipped, len(failed))
          + (", %d skipped" % skipped if skipped else ""))
    return 1 if failed else 0


def guard_share(path):
    """The share of tests whose file, at their last verification, was held
    to every rule (the test named none)."""
    last = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8", errors="replace") as log:
            for line in log:
                fields = line.rstrip("\n").split("\t")
                if len(fields) >= 2 and fields[0] == "end":
                    last[fields[1]] = [r for r in (fields[2] if len(fields) > 2 else "").split("|") if r]
    if not last:
        print("guard: no test verified its file")
        return
    held = sum(1 for named in last.values() if not named)
    print("guard: %d of %d test ends held to every rule of the file (%.1f %%)" % (held, len(last), 100.0 * held / len(last)))
    counts = collections.Counter(rule for named in last.values() for rule in set(named))
    for rule, count in counts.most_common(10):
        print("guard: named by %d test ends: %s" % (count, rule))


if __name__ == "__main__":
    sys.exit(main())
