#!/usr/bin/env python3
"""Writes Host/samples/scorecard/: what the host hands the productivity scorecard on the
morning of 18 March 2025 at the Velden Cable dispatch centre: the translation tables
("EN", "SP"), the profile answers, two "PLYData" messages an hour apart (40 business units
in four levels, 10 job types, 6 job classes) and the host's script scorecard.txt.

Deterministic: the same script writes the same files. Run it from anywhere:
    python3 Host/samples/make-scorecard.py
"""
import os
import random

from webtable import save_in, web_table

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scorecard")
rng = random.Random(20250318)


def save(name, text):
    save_in(OUT, name, text)


# --- the business-unit tree: the centre, 3 regions, 9 districts, 27 service areas ----------
REGIONS = [("N", "North"), ("S", "South"), ("W", "West")]
DISTRICTS = ["Harbour", "Hillside", "Market"]
AREAS = ["1", "2", "3"]
units = [("#", "Velden Cable", "")]
areas = []
for rc, rname in REGIONS:
    units.append((rc, "Region " + rname, "#"))
    for d, dname in enumerate(DISTRICTS):
        dc = "%s%d" % (rc, d + 1)
        units.append((dc, "%s %s" % (rname, dname), rc))
        for a in AREAS:
            ac = "%s-%s" % (dc, a)
            units.append((ac, "%s %s Area %s" % (rname, dname, a), dc))
            areas.append(ac)
assert len(units) == 40

JOB_TYPES = [("INST", "Installation", 4), ("REPR", "Repair", 2), ("UPGR", "Upgrade", 3),
             ("DISC", "Disconnect", 1), ("RECN", "Reconnect", 1), ("SVCL", "Service Call", 2),
             ("AUDT", "Audit", 1), ("MOVE", "Move", 3), ("DROP", "Drop Replacement", 2),
             ("PREV", "Preventive Maintenance", 2)]
JOB_CLASSES = [("RES", "Residential"), ("BUS", "Business"), ("MDU", "Multi-Dwelling"),
               ("VIP", "Priority"), ("NEW", "New Build"), ("WAR", "Warranty")]

# Each area's techs and its orders by type and class for the day: (type, class, points, total).
plan = {}
for ac in areas:
    techs = rng.randint(3, 8)
    rows = []
    for code, _, points in rng.sample(JOB_TYPES, rng.randint(4, 7)):
        for cls, _ in rng.sample(JOB_CLASSES, rng.randint(1, 3)):
            rows.append((code, cls, points, rng.randint(1, 6)))
    plan[ac] = (techs, rows)


def counters(total, hour):
    """Work orders by status at that hour of the shift (8 = start): open, warning, jeopardy,
    late, completed, canceled, not done."""
    done = min(total, int(total * (hour - 7.5) / 9 + rng.random()))
    canceled = 1 if total > 4 and rng.random() < 0.2 else 0
    not_done = 1 if total - done - canceled > 2 and hour > 9 and rng.random() < 0.3 else 0
    open_ = max(0, total - done - canceled - not_done)
    warning = min(open_, rng.randint(0, 1))
    jeopardy = min(open_ - warning, 1 if rng.random() < 0.15 else 0)
    late = 1 if hour > 9 and open_ > 2 and rng.random() < 0.2 else 0
    return [open_, warning, jeopardy, late, done, canceled, not_done]


def message(hour, minute):
    general, details = [], []
    worked_share = (hour + minute / 60.0 - 8) / 8.0
    for ac in areas:
        techs, rows = plan[ac]
        worked = round(techs * 8 * worked_share, 1)
        general.append((ac, dict((u[0], u[1]) for u in units)[ac], techs, worked, round(techs * 8 - worked, 1)))
        for code, cls, points, total in rows:
            wo = counters(total, hour + minute / 60.0)
            details.append([ac, code, cls] + wo + [n * points for n in wo])
    counter_names = ["Open", "Warning", "Jeopardy", "Late", "Completed", "Canceled", "NotDone"]
    tables = [
        web_table("BusinessUnits", ["BUID", "BUDesc", "ParentBUID"], units),
        web_table("JobTypes", ["JobType", "JobTypeDesc"], [(c, d) for c, d, _ in JOB_TYPES]),
        web_table("JobClasses", ["JobClass", "JobClassDesc"], JOB_CLASSES),
        web_table("RegionalFormats", ["languageCode", "timeformat"], [("EN", "h:mm AM/PM"), ("SP", "HH:mm")]),
        web_table("BUGeneralInfo", ["BUID", "BUDesc", "TechCount", "HoursWorked", "HoursRemaining"], general),
        web_table("BUDetailsInfo", ["BUID", "JobType", "JobClass"] + ["WO" + n for n in counter_names]
                  + ["Pts" + n for n in counter_names], details),
    ]
    return ('<?xml version="1.0" encoding="iso-8859-1" ?>\n'
            '<WebMessage wmName="PLYData" wmVersion="1" wmJeopardyThreshold="30" wmDBRefreshInterval="60">\n'
            "<WebData>\n" + "\n".join(tables) + "\n</WebData>\n</WebMessage>")


PHRASES = [  # code, English, Spanish
    ("SaveGrid", "Save Grid", "Guardar tabla"), ("PrintGrid", "Print Grid", "Imprimir tabla"),
    ("Profiles", "Manage Profiles", "Perfiles"), ("AboutPLY", "About Pellory", "Acerca de Pellory"),
    ("BUSummary", "Business Unit Summary", "Resumen por unidad"),
    ("BUHierarchy", "Business Unit Hierarchy", "Jerarquía de unidades"),
    ("BusinessUnits", "Business Units", "Unidades de negocio"),
    ("LastRefreshTime", "Last Refresh Time", "Última actualización"),
    ("NextRefreshTime", "Next Refresh Time", "Próxima actualización"),
    ("CurrentProfile", "Current profile", "Perfil actual"),
    ("SelectionCriteria", "Selection Criteria", "Criterios de selección"), ("View", "View", "Ver"),
    ("ShowSummary", "Show Business Unit", "Mostrar unidad"),
    ("ShowAggregateSummary", "Show Aggregate Business Unit", "Mostrar unidad con dependientes"),
    ("TechCount", "Technician Count", "Técnicos"), ("ViewTechCount", "View the technicians", "Ver los técnicos"),
    ("HoursWorked", "Hours Worked", "Horas trabajadas"), ("HoursRemaining", "Hours Remaining", "Horas restantes"),
    ("HoursCompleted", "Hours Completed", "Horas completadas"),
    ("WODone", "WorkOrders Done", "Órdenes hechas"), ("WOOpen", "WorkOrders Open", "Órdenes abiertas"),
    ("PointsDone", "Points Done", "Puntos hechos"), ("PointsOpen", "Points Open", "Puntos abiertos"),
    ("ProductivityPerTech", "Productivity Per Technician", "Productividad por técnico"),
    ("CurrentProductivity", "Current Productivity", "Productividad actual"),
    ("RequiredProductivity", "Required Productivity", "Productividad requerida"),
    ("WOsPerHour", "Work Orders per Hour", "Órdenes por hora"), ("PtsPerHour", "Points per Hour", "Puntos por hora"),
    ("DisplayBy", "Display by", "Mostrar por"), ("WorkOrders", "Work Orders", "Órdenes de trabajo"),
    ("Points", "Points", "Puntos"), ("JobTypesAndJobClasses", "Job Types and Classes", "Tipos y clases"),
    ("Open", "Open", "Abiertas"), ("Warning", "Warning", "Aviso"), ("Jeopardy", "Jeopardy", "Riesgo"),
    ("Late", "Late", "Tarde"), ("Completed", "Completed", "Hechas"), ("Canceled", "Canceled", "Canceladas"),
    ("NotDone", "Not Done", "No hechas"), ("Total", "Total", "Total"), ("Productivity", "Productivity", "Productividad"),
    ("msg-WaitingforPLYData", "Waiting for the productivity data...", "Esperando los datos de productividad..."),
    ("msg-PLYServerDown", "The productivity server has stopped.", "El servidor de productividad se ha detenido."),
    ("frmError-Caption", "Pellory - Error", "Pellory - Error"),
    ("SaveCurrentProfile", "Save Current Profile", "Guardar el perfil actual"),
    ("SaveCurrentProfileAs", "Save Current Profile As", "Guardar el perfil actual como"),
    ("ManageProfiles", "Manage Profiles", "Administrar perfiles"), ("UseProfile", "Use Profile", "Usar perfil"),
    ("Profile", "Profile", "Perfil"), ("Choose", "Choose", "Elegir"), ("New", "New", "Nuevo"),
    ("Remove", "Remove", "Quitar"), ("Close", "Close", "Cerrar"), ("OK", "OK", "Aceptar"),
    ("Cancel", "Cancel", "Cancelar"), ("NewProfile", "New Profile", "Perfil nuevo"),
    ("EnterProfileName", "Enter the name of the new profile:", "Escriba el nombre del perfil nuevo:"),
    ("EnterProfileNameSaveAs", "Save the current profile under the name:", "Guardar el perfil actual con el nombre:"),
    ("EnterValidProfile", "Enter a profile name without / \\ : * ? < > \" | & ' or commas.",
     "Escriba un nombre sin / \\ : * ? < > \" | & ' ni comas."),
    ("ProfileExists", "A profile of that name exists already.", "Ya existe un perfil con ese nombre."),
    ("ProfileOverwrite", "A profile of that name exists. Replace it?", "Ya existe un perfil con ese nombre. ¿Reemplazarlo?"),
    ("CannotRemoveProfile", "The Default profile and the current profile cannot be removed.",
     "No se pueden quitar el perfil Default ni el perfil actual."),
    ("CheckRemoveProfile", "Remove this profile?", "¿Quitar este perfil?"),
    ("CreateOneProfile", "There is no profile yet: create one with New.", "Aún no hay perfiles: cree uno con Nuevo."),
    ("Version", "Version", "Versión"),
]

os.makedirs(OUT, exist_ok=True)
for lang, column in (("EN", 1), ("SP", 2)):
    save("TranslationTable-%s.xml" % lang,
         web_table("TranslationTable", ["PhraseCode", "PhraseText"], [(p[0], p[column]) for p in PHRASES]))
save("GetProfileList.xml", "<ProfileIDs>\n  <ProfileID>Default</ProfileID>\n  <ProfileID>Regions</ProfileID>\n</ProfileIDs>")
def profile(name, select_head, select_row, collapsed):
    return ("  <WebProfile>\n    <ProfileID>%s</ProfileID>\n    <WebData>\n" % name
            + web_table("PLYSelect", select_head, [select_row]) + "\n"
            + web_table("CollapsedNodes", ["ID", "List"], collapsed) + "\n    </WebData>\n  </WebProfile>\n")


# Default as an older host stored it (no display column, the summary option as a number);
# Regions with the South and West regions alone, by points, the West's districts collapsed.
save("GetProfiles.xml", "<WebProfiles>\n"
     + profile("Default", ["SummaryOption", "BUList"], ("0", "N|S|W"),
               [("JobTypes", ""), ("BUWorkOrders", ""), ("BUPoints", "")])
     + profile("Regions", ["BUList", "SummaryOption", "DisplayByWorkOrders"], ("S|W", "True", "False"),
               [("JobTypes", "AUDT"), ("BUWorkOrders", ""), ("BUPoints", "W")])
     + "</WebProfiles>")
save("PLYData-0820.xml", message(8, 20))
save("PLYData-0920.xml", message(9, 20))
save("scorecard.txt", """# The host's script (the script language of Host/HostLib/Script/ScriptedActions.h): the dispatcher of
# the three regions and their districts starts the scorecard at 8:20, the data server sends the
# figures then and an hour later; the manager looks at the North region with all its districts
# and areas, folds the audits away and saves that as the Default profile, saves it again as
# "Morning North", switches back to Default, double-clicks the disconnections in jeopardy,
# prints the summary, looks at the profiles and then at the hierarchy by work orders.
language EN
units N S W N1 N2 N3 S1 S2 S3 W1 W2 W3
clock 2025-03-18 08:20
start
message PLYData-0820.xml
clock 2025-03-18 09:20
message PLYData-0920.xml
click optBU(1)
click item lvBU _N
click cmdView
click box vsFlex(0) AUDT
picture summary
menu Profiles Save Current Profile
# Save Current Profile As asks for the name: the dialog's timer enables OK once there is one.
when frmNewProfile
  wait 200
  click txtName
  type Morning North
  wait 200
  key 13
menu Profiles Save Current Profile As
menu Profiles Use Profile|Default
dblclick cell vsFlex(0) DISC 5
# The summary printed: OK in the print dialog, the pages to summary.pdf.
printto summary.pdf
when PrintDialogForm
  key 13
click button PrintGrid
# The profiles dialog pictured, then closed with Escape.
when frmProfiles
  picture profiles
  key 27
menu Profiles Manage Profiles
tab Tabs 2
picture hierarchy
stopped""")
print("wrote %s: %d units, %d areas with figures, %d detail rows a message"
      % (OUT, len(units), len(areas), sum(len(r) for _, r in plan.values())))
