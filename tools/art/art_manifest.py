"""What the art scripts share: a picture's SVG file beside its manifest, and the manifest ("art.xml") that names each
sheet's pictures and the drawing each is made from."""


def svg_document(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}</svg>\n'


def write_svg(folder, name, body, w, h):
    """Writes the drawing of picture `name` ("x.png") as folder/x.svg; answers the file's name."""
    stem = name[:-4]
    (folder / f"{stem}.svg").write_text(svg_document(w, h, body))
    return f"{stem}.svg"


def write_manifest(folder, pictures, comment):
    """Writes folder/art.xml from {sheet: [(picture name, svg file, attributes)]} in their order; `comment` heads it."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', f"<!-- {comment} -->", "<art>"]
    for sheet, entries in pictures.items():
        lines.append(f'  <sheet name="{sheet}">')
        lines.extend(f'    <picture name="{name}" svg="{svg}"{" " + extra if extra else ""}/>'
                     for name, svg, extra in entries)
        lines.append("  </sheet>")
    lines.append("</art>")
    (folder / "art.xml").write_text("\n".join(lines) + "\n")
