#!/usr/bin/python3
"""Loads a DXF file with ezdxf, audits it and prints what the tests check,
as JSON: the audit's error count, the entities by type and layer, and the
cut polyline's vertices in order."""
import json
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
msp = doc.modelspace()
polylines = msp.query('LWPOLYLINE[layer=="CUT"]')
result = {
    'errors': len(auditor.errors),
    'units': doc.header.get('$INSUNITS', 0),
    'entities': sorted(f'{e.dxftype()}:{e.dxf.layer}' for e in msp),
    'closed': [bool(p.closed) for p in polylines],
    'vertices': [[list(v) for v in p.get_points('xy')] for p in polylines],
    'folds': [[list(e.dxf.start)[:2], list(e.dxf.end)[:2]] for e in msp.query('LINE[layer=="FOLD"]')],
    'texts': sorted(e.dxf.text for e in msp.query('TEXT[layer=="TEXT"]')),
}
print(json.dumps(result))
