"""Reads FLOWDESK's whole-field exports with the readers students use and
prints what they found, one item a line, for the C++ tests to compare with
the case store: VTK's own XML reader for .vtr, Python's XML parser plus the
VTK reader for each step of a .pvd, and Python's csv module for .csv.

  read_fields.py vtr FILE | pvd FILE | csv FILE

Numbers are printed with repr(), which reads back exactly.
"""
import csv
import os
import sys
import xml.etree.ElementTree as ElementTree


def numbers(key, values):
    print(key, *[repr(float(v)) for v in values])


def read_vtr(path):
    import vtk  # Debian's python3-vtk9

    reader = vtk.vtkXMLRectilinearGridReader()
    reader.SetFileName(path)
    reader.Update()
    grid = reader.GetOutput()
    if reader.GetErrorCode() != 0 or grid.GetNumberOfPoints() == 0:
        sys.exit("VTK could not read " + path)
    return grid


def print_vtr(path):
    grid = read_vtr(path)
    numbers("dims", grid.GetDimensions())
    for axis, coords in (("x", grid.GetXCoordinates()), ("y", grid.GetYCoordinates())):
        numbers(axis, [coords.GetValue(k) for k in range(coords.GetNumberOfTuples())])
    points = grid.GetPointData()
    print("text vectors", points.GetVectors().GetName())
    print("text scalars", points.GetScalars().GetName())
    for k in range(points.GetNumberOfArrays()):
        array = points.GetArray(k)
        flat = [array.GetComponent(t, c) for t in range(array.GetNumberOfTuples())
                for c in range(array.GetNumberOfComponents())]
        numbers("point:" + array.GetName(), flat)
    # What ParaView will leave out: the points VTK itself calls hidden.
    numbers("hidden", [k for k in range(grid.GetNumberOfPoints()) if not grid.IsPointVisible(k)])
    fields = grid.GetFieldData()
    for k in range(fields.GetNumberOfArrays()):
        array = fields.GetAbstractArray(k)
        if array.IsNumeric():
            numbers("field:" + array.GetName(),
                    [array.GetVariantValue(t).ToDouble() for t in range(array.GetNumberOfTuples())])
        else:
            print("text " + array.GetName(), array.GetValue(0))


def print_pvd(path):
    folder = os.path.dirname(path)
    for dataset in ElementTree.parse(path).getroot().iter("DataSet"):
        name = dataset.get("file")
        grid = read_vtr(os.path.join(folder, name))
        time_value = grid.GetFieldData().GetArray("TimeValue").GetValue(0)
        print("dataset", repr(float(dataset.get("timestep"))), repr(float(time_value)),
              grid.GetNumberOfPoints(), name)


def print_csv(path):
    with open(path, newline="") as f:
        rows = list(csv.reader(f))
    print("text header", "|".join(rows[0]))
    numbers("rows", [len(rows) - 1])
    # A column of words (the node's place) is printed apart from the numbers.
    words = [c for c, name in enumerate(rows[0]) if name == "where"]
    for row in rows[1:]:
        numbers("row", [v for c, v in enumerate(row) if c not in words])
        for c in words:
            print("place", row[c])


if __name__ == "__main__":
    {"vtr": print_vtr, "pvd": print_pvd, "csv": print_csv}[sys.argv[1]](sys.argv[2])
