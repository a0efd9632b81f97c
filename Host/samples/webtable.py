"""The web-message writing shared by the sample generators (make-*.py): row lines, web tables
and writing a generated file."""
import os


def line(values):
    """One row line of a web table: a field holding a comma or a quote is quoted."""
    out = []
    for v in values:
        s = str(v)
        out.append('"' + s.replace('"', '""') + '"' if ("," in s or '"' in s) else s)
    return ",".join(out).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def web_table(name, head, rows, indent=""):
    """A <WebTable>; each row starts a new line inside the previous row's end tag."""
    body = ("\n" + indent + "    >").join("<Row>%s</Row" % line(r) for r in rows)
    rows_xml = "<Rows>%s></Rows>" % body if rows else "<Rows></Rows>"
    return ("%s<WebTable>\n%s  <Name>%s</Name>\n%s  <Head>%s</Head>\n%s  %s\n%s</WebTable>"
            % (indent, indent, name, indent, ",".join(head), indent, rows_xml, indent))


def save_in(folder, name, text):
    """Writes text and a closing newline to folder/name, UTF-8 with "\\n" line ends."""
    with open(os.path.join(folder, name), "w", encoding="utf-8", newline="\n") as f:
        f.write(text + "\n")
