"""An SVG bar chart of the repeat density of each sample: repeats per million
residues, with the repeats' count and their share of the residues beside each bar."""

import csv
from xml.sax.saxutils import escape

ROW = 24
BAR = 16
TOP = 40
BAR_WIDTH = 400
CHAR = 7.2  # width of a character of the 12 px sans-serif text, roughly


def density(row):
    residues = int(row["residues"])
    return int(row["repeats"]) * 1e6 / residues if residues else 0.0


def bar_label(row, value):
    share = 100 * float(row["share_in_repeats"])
    return f'{value:,.1f} ({row["repeats"]} repeats, {share:.2f} % of {int(row["residues"]):,} residues)'


def svg_chart(rows):
    left = 16 + CHAR * max(len(row["sample"]) for row in rows)
    most = max(density(row) for row in rows) or 1.0
    bars = [(row, density(row), BAR_WIDTH * density(row) / most) for row in rows]
    width = max(left + length + 6 + CHAR * len(bar_label(row, value)) for row, value, length in bars) + 16
    height = TOP + ROW * len(rows) + 16
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width:.0f}" height="{height}" '
        f'font-family="sans-serif" font-size="12">',
        '<rect width="100%" height="100%" fill="white"/>',
        f'<text x="{left:.0f}" y="20" font-size="14" font-weight="bold">Repeats per million residues</text>',
    ]
    for number, (row, value, length) in enumerate(bars):
        y = TOP + number * ROW
        parts += [
            f'<text x="{left - 8:.0f}" y="{y + 12}" text-anchor="end">{escape(row["sample"])}</text>',
            f'<rect x="{left:.0f}" y="{y}" width="{length:.1f}" height="{BAR}" fill="#4a7ab5">'
            f'<title>{escape(row["sample"])}: {value:.1f}</title></rect>',
            f'<text x="{left + length + 6:.0f}" y="{y + 12}">{escape(bar_label(row, value))}</text>',
        ]
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main(smk):
    with open(smk.input[0], newline="") as summary:
        rows = list(csv.DictReader(summary, delimiter="\t"))
    with open(smk.output[0], "w") as svg:
        svg.write(svg_chart(rows))


main(snakemake)  # noqa: F821 (provided by Snakemake)
