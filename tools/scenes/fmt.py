import json

def plain(v):
    if isinstance(v, (dict, list)) and not v:
        return True
    if isinstance(v, (dict, list)):
        items = v.values() if isinstance(v, dict) else v
        return all(not isinstance(x, (dict, list)) or x in ({}, []) or (isinstance(x, list) and all(not isinstance(y, (dict, list)) for y in x)) for x in items)
    return True

def num(v):
    if isinstance(v, bool): return "true" if v else "false"
    if isinstance(v, float) and v.is_integer(): return str(int(v)) if abs(v) < 1e15 else repr(v)
    return json.dumps(v, ensure_ascii=False)

def one(v):
    if isinstance(v, dict):
        return "{" + ", ".join(json.dumps(k) + ": " + one(x) for k, x in v.items()) + "}"
    if isinstance(v, list):
        return "[" + ", ".join(one(x) for x in v) + "]"
    return num(v)

def dump(v, ind=0, prefix=""):
    pad = "  " * ind
    if isinstance(v, (dict, list)) and plain(v):
        line = pad + prefix + one(v)
        if len(line) <= 110: return line
    if isinstance(v, dict):
        if not v: return pad + prefix + "{}"
        out = [pad + prefix + "{"]
        ks = list(v.items())
        for i, (k, x) in enumerate(ks):
            out.append(dump(x, ind + 1, json.dumps(k) + ": ") + ("," if i < len(ks) - 1 else ""))
        out.append(pad + "}")
        return "\n".join(out)
    if isinstance(v, list):
        if not v: return pad + prefix + "[]"
        out = [pad + prefix + "["]
        for i, x in enumerate(v):
            out.append(dump(x, ind + 1) + ("," if i < len(v) - 1 else ""))
        out.append(pad + "]")
        return "\n".join(out)
    return pad + prefix + num(v)

def write(path, header, doc):
    with open(path, "w") as f:
        f.write("".join("// " + l + "\n" if l else "//\n" for l in header.split("\n")))
        f.write(dump(doc) + "\n")
