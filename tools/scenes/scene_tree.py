"""Objects of a scene file's tree found by their path ("Canvas/WinPanel/Box"), for the scripts here."""


def find(objects, path):
    name, _, rest = path.partition("/")
    for o in objects:
        if o["name"] == name:
            return find(o.get("children", []), rest) if rest else o
    raise KeyError(path)
