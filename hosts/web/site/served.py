#!/usr/bin/env python3
"""Prints the bytes the whole site comes to as served: each file as its smallest form of the ones
serve.py may send (itself, FILE.br, FILE.gz).

    served.py SITE_DIR
"""
import os
import sys


def served_bytes(site):
    total = 0
    for name in os.listdir(site):
        full = os.path.join(site, name)
        if name.endswith(('.br', '.gz')) or name.startswith('.') or not os.path.isfile(full):
            continue
        total += min(os.path.getsize(path) for path in (full, full + '.br', full + '.gz') if os.path.isfile(path))
    return total


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    print(served_bytes(sys.argv[1]))
