#!/usr/bin/env python3
"""Splits the generated pictures and sounds for the page: what the first scenes draw and play (the
logo, the title, the story) goes into the program's own data file, fetched before the first frame;
everything else into stream files in the order a player meets it, which the page fetches after
its first frame and writes into the program's files as each one arrives. The pictures of each
language are a stream file of their own beside the pictures every language shows, so that the
page fetches its player's language before the other two (which it still fetches, for the offline
copy of the whole site).

    pack.py ASSETS FIRST_DIR SITE_DIR
      FIRST_DIR  gets the first scenes' files (the program's data file is made from it)
      SITE_DIR   gets the stream files (each its files end to end): ironvale-assets.pack (what
                 every language shows), ironvale-assets.kor.pack, .eng.pack and .jap.pack; and
                 their index ironvale-assets.json: [{"pack": FILE, "language": "ko" | "en" |
                 "ja" | null, "files": [[path, bytes], ...]}, ...] with each pack's files in order
"""
import json
import os
import sys

# The first scenes: the logo, the title and the story, with the sounds they play. The forge's
# music is the stream's first file instead: it is the largest sound, and plays only after the story.
FIRST = ('intro/', 'sound/', 'manifest.tsv', 'weapons.tsv')
NOT_FIRST = ('sound/gamebackground.mp3',)
# The generator's notes about the set, which the game never reads.
NOT_SHIPPED = ('text-sizes.tsv',)
# The rest in the order a player meets it: the forge's music and screen, its digits and weapons,
# then the popups over it, then the collection book.
STREAM_ORDER = ('sound/gamebackground.mp3', 'ingame/', 'number/', 'ingameweapon/', 'weapon/', 'popup/', 'book/')


# The stream files: the pictures every language shows, then each language's own, with the page's
# name of the language (what its loading picture speaks).
PACKS = (('ironvale-assets.pack', None), ('ironvale-assets.kor.pack', 'ko'),
         ('ironvale-assets.eng.pack', 'en'), ('ironvale-assets.jap.pack', 'ja'))


def language_of(path, files):
    """The language a picture speaks: "eng" or "jap" before its file name for English or Japanese,
    the plain name (Korean) where one of those stands beside it; None for a picture of every
    language."""
    folder, slash, name = path.rpartition('/')
    if name.startswith('eng'):
        return 'en'
    if name.startswith('jap'):
        return 'ja'
    if any(f'{folder}{slash}{prefix}{name}' in files for prefix in ('eng', 'jap')):
        return 'ko'
    return None


def rank(path):
    for index, prefix in enumerate(STREAM_ORDER):
        if path == prefix or (prefix.endswith('/') and path.startswith(prefix)):
            return index
    return len(STREAM_ORDER)


def copy_changed(assets, paths, target_dir):
    """Makes target_dir hold exactly these files; True when anything changed."""
    changed = False
    wanted = set(paths)
    for folder, _, names in os.walk(target_dir):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), target_dir).replace(os.sep, '/')
            if path not in wanted and not path.startswith('.'):
                os.remove(os.path.join(folder, name))
                changed = True
    for path in paths:
        source, target = os.path.join(assets, path), os.path.join(target_dir, path)
        with open(source, 'rb') as file:
            data = file.read()
        if os.path.exists(target):
            with open(target, 'rb') as file:
                if file.read() == data:
                    continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, 'wb') as file:
            file.write(data)
        changed = True
    return changed or not os.path.exists(os.path.join(target_dir, '.packed'))


def write_pack(assets, site_dir, name, paths, language):
    """One stream file, its files end to end; its entry in the index."""
    files = []
    with open(os.path.join(site_dir, f'{name}.tmp'), 'wb') as pack:
        for path in paths:
            with open(os.path.join(assets, path), 'rb') as source:
                data = source.read()
            pack.write(data)
            files.append([path, len(data)])
    os.replace(os.path.join(site_dir, f'{name}.tmp'), os.path.join(site_dir, name))
    return {'pack': name, 'language': language, 'files': files}


def main(assets, first_dir, site_dir):
    files = []
    for folder, _, names in os.walk(assets):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), assets).replace(os.sep, '/')
            if not path.startswith('.') and path not in NOT_SHIPPED:
                files.append(path)
    first = [p for p in files if p.startswith(FIRST) and p not in NOT_FIRST]
    rest = sorted((p for p in files if p not in first), key=lambda p: (rank(p), p))
    if copy_changed(assets, first, first_dir):
        # The program's data file is made from this folder when the program is linked: the stamp
        # tells the link that it changed.
        with open(os.path.join(first_dir, '.packed'), 'w', encoding='utf-8') as stamp:
            stamp.write('\n'.join(first) + '\n')
    shipped = set(files)
    index = [write_pack(assets, site_dir, name, [p for p in rest if language_of(p, shipped) == language], language)
             for name, language in PACKS]
    for name in os.listdir(site_dir):  # the stream files of an older layout
        if name.startswith('ironvale-assets') and name.endswith('.pack') and name not in dict(PACKS):
            os.remove(os.path.join(site_dir, name))
    with open(os.path.join(site_dir, 'ironvale-assets.json'), 'w', encoding='utf-8') as out:
        json.dump(index, out, separators=(',', ':'))
    print(f'pack.py: {len(first)} files for the first scenes, {len(rest)} streamed after the first frame')


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
