#!/usr/bin/env python3
"""Makes a damaged copy of a content pack for the content fuzzer.

usage: content-mutate.py SEED RES OUT

OUT becomes a pack whose folders link to RES's, except config/, which is copied and then
changed by a few semantic mutations drawn from SEED: a record dropped or doubled, a field
removed or given another type, an extreme or negative number, a broken reference, a
truncated or missing table, an empty table. The changes are printed, one per line, and
written to OUT/mutations.txt.
"""
import json
import os
import random
import shutil
import sys

EXTREMES = [2147483647, -2147483648, 9223372036854775807, -9223372036854775808,
            18446744073709551615, 3000000000, -1, -5, 0, 1, 100000, 1e30, -0.5, 2.5]
OTHER_TYPES = ["x", "", "null", None, True, [], {}, [1, 2], {"a": 1}, "{1,2", "1|", "|||"]
BROKEN_REFS = [999999, -7, "{999999}", "{1,999999}", "999999|2", "1|999999", "{-1}"]


def tables(config):
    return sorted(f for f in os.listdir(config) if f.endswith(".json"))


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def mutate(rng, config, log):
    name = rng.choice(tables(config))
    path = os.path.join(config, name)
    kind = rng.choice(["drop", "drop", "double", "remove-field", "type", "type", "extreme",
                       "extreme", "extreme", "reference", "reference", "truncate", "missing",
                       "empty", "not-array"])
    if kind == "missing":
        os.remove(path)
        log.append(f"{name}: file removed")
        return
    if kind == "truncate":
        data = open(path, "rb").read()
        cut = rng.randrange(0, max(1, len(data)))
        open(path, "wb").write(data[:cut])
        log.append(f"{name}: truncated at byte {cut}")
        return
    try:
        records = load(path)
    except (ValueError, OSError):
        return
    if kind == "empty":
        records = []
        log.append(f"{name}: emptied")
    elif kind == "not-array":
        records = {"records": records}
        log.append(f"{name}: root made an object")
    elif not isinstance(records, list) or not records:
        return
    else:
        i = rng.randrange(len(records))
        record = records[i]
        if not isinstance(record, dict) or not record:
            return
        field = rng.choice(sorted(record))
        if kind == "drop":
            del records[i]
            log.append(f"{name}: record {i} dropped")
        elif kind == "double":
            records.insert(i, dict(record))
            log.append(f"{name}: record {i} doubled")
        elif kind == "remove-field":
            del record[field]
            log.append(f"{name}: record {i}: field {field} removed")
        elif kind == "type":
            record[field] = rng.choice(OTHER_TYPES)
            log.append(f"{name}: record {i}: field {field} = {record[field]!r}")
        elif kind == "extreme":
            numeric = [k for k, v in record.items() if isinstance(v, int)] or [field]
            field = rng.choice(numeric)
            record[field] = rng.choice(EXTREMES)
            log.append(f"{name}: record {i}: field {field} = {record[field]!r}")
        elif kind == "reference":
            record[field] = rng.choice(BROKEN_REFS)
            log.append(f"{name}: record {i}: field {field} = {record[field]!r}")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(records, f)


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    seed, res, out = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    rng = random.Random(seed)
    os.makedirs(out)
    for entry in sorted(os.listdir(res)):
        if entry != "config":
            os.symlink(os.path.abspath(os.path.join(res, entry)), os.path.join(out, entry))
    shutil.copytree(os.path.join(res, "config"), os.path.join(out, "config"))
    config = os.path.join(out, "config")
    log = []
    for _ in range(rng.randint(1, 4)):
        mutate(rng, config, log)
    with open(os.path.join(out, "mutations.txt"), "w", encoding="utf-8") as f:
        f.write("".join(line + "\n" for line in log))
    for line in log:
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
