#!/usr/bin/env python3
"""Writes the language resources of the library's texts.

ENU.txt holds every text of TVexorLanguageConsts as Name=English text, in
declaration order; <CODE>.txt holds one language's translations in the same
form. The output is the text form of component streams:

  resources/RCDATA/TVEXORLANGUAGECONSTS.dfm        base texts (compiled in)
  resources/RCDATA/TVEXORLANGUAGECONSTS_<CODE>.dfm one per translation
  <dir>/VexorLangConsts.<CODE>.dfm                 with --external <dir>

Every translation must keep the "%s"/"%d" placeholders and the "&"
accelerators of the English text; a translation that does not is refused.
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# The texts that the component's constructor sets itself.
CONSTRUCTOR_SET = {
    "DBGridVxGroupingFooter_Sum", "DBGridVxGroupingFooter_Count", "DBGridVxGroupingFooter_Avg",
    "DBGridVxGroupingFooter_Max", "DBGridVxGroupingFooter_Min", "DBGridVxGroupingFooter_Empty",
    "CalculatorError",
}
# Not translated: the memo window keeps its caption.
NOT_TRANSLATED = {"MemoEditWin_Caption"}


def read_texts(path):
    texts = {}
    order = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            name, sep, text = line.partition("=")
            if not sep:
                sys.exit(f"{path}:{n}: no '='")
            texts[name] = text
            order.append(name)
    return texts, order


def quote(text):
    """A string value of the text form: quoted runs and #nnn UTF-16 units."""
    out = []
    run = []
    for ch in text:
        code = ord(ch)
        if 32 <= code < 127:
            run.append("''" if ch == "'" else ch)
            continue
        if run:
            out.append("'" + "".join(run) + "'")
            run = []
        units = [code] if code < 0x10000 else [0xD800 + ((code - 0x10000) >> 10), 0xDC00 + ((code - 0x10000) & 0x3FF)]
        out.extend(f"#{u}" for u in units)
    if run or not out:
        out.append("'" + "".join(run) + "'")
    return "".join(out)


def stream_text(class_name, names, texts):
    lines = [f"object VexorLanguageConsts: {class_name}"]
    lines += [f"  {name} = {quote(texts[name])}" for name in names]
    lines.append("end")
    return "\r\n".join(lines) + "\r\n"


def markers(text):
    return (sorted(re.findall(r"%[sd]", text)), len(re.findall(r"&(?!&)", text)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--external", help="also write VexorLangConsts.<CODE>.dfm files here")
    args = parser.parse_args()

    english, order = read_texts(os.path.join(HERE, "ENU.txt"))
    out_dir = os.path.join(ROOT, "resources", "RCDATA")
    base = [n for n in order if n not in CONSTRUCTOR_SET]
    with open(os.path.join(out_dir, "TVEXORLANGUAGECONSTS.dfm"), "w", encoding="utf-8", newline="") as f:
        f.write(stream_text("TVexorLanguageConsts", base, english))

    translated = [n for n in order if n not in NOT_TRANSLATED]
    for file in sorted(os.listdir(HERE)):
        m = re.fullmatch(r"([A-Z]{3})\.txt", file)
        if not m:
            continue
        code = m.group(1)
        texts = english if code == "ENU" else read_texts(os.path.join(HERE, file))[0]
        missing = [n for n in translated if n not in texts]
        unknown = [n for n in texts if n not in english]
        if missing or unknown:
            sys.exit(f"{file}: missing {missing}, unknown {unknown}")
        for n in translated:
            if markers(texts[n]) != markers(english[n]):
                sys.exit(f"{file}: {n}: placeholders or accelerators differ from the English text")
        text = stream_text("TVexorLanguageConsts_" + code, translated, texts)
        with open(os.path.join(out_dir, f"TVEXORLANGUAGECONSTS_{code}.dfm"), "w", encoding="utf-8", newline="") as f:
            f.write(text)
        if args.external:
            os.makedirs(args.external, exist_ok=True)
            with open(os.path.join(args.external, f"VexorLangConsts.{code}.dfm"), "w", encoding="utf-8",
                      newline="") as f:
                f.write(text)


if __name__ == "__main__":
    main()
