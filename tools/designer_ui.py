#!/usr/bin/env python3
"""Rewrite .ui files in Qt Designer's own layout: one element per line,
one space of indentation per level, attributes in their written order,
leaf text kept exactly."""
import sys
import xml.etree.ElementTree as ET


def esc(s):
    return s.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;').replace('"', '&quot;')


def write(elem, depth, out):
    pad = ' ' * depth
    attrs = ''.join(f' {k}="{esc(v)}"' for k, v in elem.attrib.items())
    children = list(elem)
    text = elem.text or ''
    if children:
        if text.strip():
            raise SystemExit(f'mixed content in <{elem.tag}>')
        out.append(f'{pad}<{elem.tag}{attrs}>')
        for c in children:
            if c.tail and c.tail.strip():
                raise SystemExit(f'mixed content after <{c.tag}>')
            write(c, depth + 1, out)
        out.append(f'{pad}</{elem.tag}>')
    elif text:
        out.append(f'{pad}<{elem.tag}{attrs}>{esc(text)}</{elem.tag}>')
    else:
        out.append(f'{pad}<{elem.tag}{attrs}/>')


for path in sys.argv[1:]:
    root = ET.parse(path).getroot()
    out = ['<?xml version="1.0" encoding="UTF-8"?>']
    write(root, 0, out)
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(out) + '\n')
