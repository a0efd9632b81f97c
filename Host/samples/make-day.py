#!/usr/bin/env python3
"""Writes Host/samples/day/: the answers of a whole working day of the Velden Cable dispatch
centre (40 technicians, 400 work orders in the six lists, breaks, depots, master data,
translations, profiles, the session), one file per request kind (Host/samples/README.md).

Deterministic: the same script writes the same files. Run it from anywhere:
    python3 Host/samples/make-day.py
"""
import os
import shutil
import random

from webtable import save_in, web_table

DAY = "2025-03-18"
NEXT = "2025-03-19"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "day")
rng = random.Random(20250318)


def table(name, head, rows, indent=""):
    for row in rows:
        assert len(row) == len(head), (name, row)
    return web_table(name, head, rows, indent)


def write(name, text):
    save_in(OUT, name, text)


def webdata(tables):
    return "<WebData>\n" + "\n".join(tables) + "\n</WebData>"


# --- business units and depots ---------------------------------------------------------------
UNITS = [  # BUID, parent, partition, description
    ("PV", "PV", "RES", "Port Velden"),
    ("PVN", "PV", "RES|SMI", "Port Velden North"),
    ("PVS", "PV", "RES|COM", "Port Velden South"),
    ("PVE", "PV", "RES", "Port Velden East"),
    ("PVN-B", "PVN", "COM", "North Business Services"),
    ("PVW", "PVW", "RES", "Westhaven (neighbouring centre)"),
]
DEPOTS = {  # per unit: depot name, latitude, longitude
    "PVN": ("North Yard", 41.6050, -70.4200),
    "PVS": ("South Docks Depot", 41.5700, -70.4420),
    "PVE": ("Eastgate Depot", 41.5890, -70.3760),
    "PVN-B": ("Harbour Business Centre", 41.6120, -70.4010),
    "PVW": ("Westhaven Depot", 41.5810, -70.5030),
}
AREAS = {
    "PVN": [("N1", "North Harbour"), ("N2", "Millbrook"), ("N3", "Old Quay")],
    "PVS": [("S1", "South Docks"), ("S2", "Fenwick"), ("S3", "Saltmarsh")],
    "PVE": [("E1", "Eastgate"), ("E2", "Brindle Hill")],
    "PVN-B": [("B1", "Harbour Business Park")],
    "PVW": [("W1", "Westhaven")],
}
STREETS = ["Gull Lane", "Harbour Road", "Market Square", "Ropewalk", "Chandler Street", "Lantern Hill",
           "Quayside", "Beacon Road", "Tidewater Close", "Netmakers Row", "Kelp Street", "Anchor Way",
           "Mill Lane", "Salt Road", "Brindle Avenue", "Fenwick Crescent", "Orchard Row", "Pilot Street"]
FIRST = ["Amara", "Tomás", "Grace", "Devika", "Ren", "Owen", "Inés", "Priya", "Mateo", "Hanna", "Kofi",
         "Lucía", "Niall", "Sofia", "Jonas", "Aiko", "Rafael", "Maren", "Idris", "Elena", "Callum",
         "Yusuf", "Freya", "Diego", "Leila", "Bram", "Noor", "Ilse", "Marco", "Zara"]
LAST = ["Okafor", "Reyes", "Lindqvist", "Patel", "Nakamura", "Feld", "Raman", "Moreno", "Achterberg",
        "Quist", "Mensah", "Duarte", "Byrne", "Kowalski", "Haddad", "Sato", "Oyelaran", "Vasquez",
        "Brennan", "Castillo", "Iversen", "Amadi", "Fonseca", "Delacroix", "Nguyen", "Sørensen"]
CUSTOMERS_FIRST = ["Marguerite", "Jonas", "Elsie", "Harold", "Ada", "Victor", "Nell", "Rosa", "Felix",
                   "Ingrid", "Samuel", "Mabel", "Arturo", "Cora", "Dmitri", "Lena", "Oskar", "Beatriz"]
CUSTOMERS_LAST = ["Dunleavy", "Feld", "Marsh", "Okonkwo", "Pereira", "Halloran", "Brandt", "Quintero",
                  "Sandoval", "Whitcombe", "Lund", "Abara", "Castell", "Mørk", "O'Rourke", "Vance"]

JOB_TYPES = [("INS", "IN", "New installation", 90), ("REP", "RP", "Repair", 60),
             ("DROP", "DR", "Drop cable replacement", 75), ("UPG", "UP", "Service upgrade", 45),
             ("DISC", "DC", "Disconnect", 30), ("FIB", "FB", "Fibre splice", 120)]
JOB_CLASSES = [("RES", "Residential"), ("COM", "Commercial")]
SLOTS = [("AM", "8-12", 480, 720), ("PM", "12-17", 720, 1020), ("EV", "17-20", 1020, 1200),
         ("AD", "All day", 480, 1020)]
STATUS_DESC = {"AS": "Assigned", "IP": "In progress", "CP": "Completed", "JC": "Job closed",
               "ND": "Not done", "UN": "Unassigned", "XO": "Cancelled"}
NOW_MIN = 10 * 60 + 30  # the day's current time: 10:30

FSR_HEAD = ("UserUID,LoginID,FirstName,LastName,BUID,BUIDDesc,ZIP,TZ,ShiftRole,ShiftRoleDesc,Key1,Key1Desc,"
            "Key2,Key2Desc,StatusHistory,TruckID,GPSUnitID,HHStatusCode,PhoneNumber,LastLatitude,LastLongitude,"
            "Expiration,GPSTrack,GISTrack,Latitude,Longitude,SkillList,RoutingAreaList,PrivilegeList,"
            "ShiftStartDateTime,ShiftStopDateTime,ScheduleDate,BreakList").split(",")
WO_HEAD = ("WorkOrderUID,WorkOrderID,SMSID,SMSJobNumber,AccountID,JobID,JobType,JobTypeDesc,JobClass,"
           "JobClassDesc,JobStatus,SubStatus,StatusDesc,ScheduleDate,TimeSlotCode,TimeSlotDesc,TimeSlotStart,"
           "TimeSlotEnd,EstJobDuration,StdJobDuration,EstTravelDuration,EstWrapUpDuration,EstSTDateTime,Priority,"
           "FsrUserUID,FsrLoginID,FSRBUID,BUID,BUIDDesc,StreetAddress,City,State,ZIP,CustFirstName,CustLastName,"
           "CustomerPhone1,RoutingAreaCode,RoutingAreaCodeDesc,RequirementList,Latitude,Longitude,OrderDateTime,"
           "DueDateTime,ReasonCode,IVRCallType,IVRCallStatus,SMSError,VersionID,LastTardyMin,LastLagMin,CoordX,"
           "CoordY,Tag,Pending,Error,Submitted,ErrorMessage").split(",")
UNIT_DESC = {u[0]: u[3] for u in UNITS}


def hhmm(minutes):
    return "%02d:%02d" % (minutes // 60, minutes % 60)


def near(lat, lon, spread=0.02):
    return round(lat + rng.uniform(-spread, spread), 4), round(lon + rng.uniform(-spread, spread), 4)


# --- technicians -------------------------------------------------------------------------------
CREW = [("PVN", 12), ("PVS", 12), ("PVE", 8), ("PVN-B", 8)]  # 40 technicians of the centre
OTHERS = [("PVW", 4)]  # technicians of the neighbouring centre (their orders are "other assigned")
techs = []
names = set()
uid = 10400
for unit, count in CREW + OTHERS:
    for _ in range(count):
        uid += 1
        while True:
            first, last = rng.choice(FIRST), rng.choice(LAST)
            if (first, last) not in names:
                names.add((first, last))
                break
        login = (first[0] + last).lower().replace("á", "a").replace("é", "e").replace("í", "i") \
            .replace("ø", "o").replace("'", "")
        start = rng.choice([420, 450, 480, 480, 510])
        techs.append(dict(uid=uid, login=login, first=first, last=last, unit=unit, start=start,
                          stop=start + rng.choice([480, 510, 540]), depot=DEPOTS[unit],
                          areas=AREAS[unit]))
crew = [t for t in techs if t["unit"] != "PVW"]
assert len(crew) == 40


def skills():
    chosen = rng.sample(JOB_TYPES, 3)
    return "|".join("%s~%d" % (j[0], rng.choice([90, 100, 110, 120])) for j in chosen)


fsr_rows = []
for i, t in enumerate(crew):
    lat, lon = t["depot"][1], t["depot"][2]
    plat, plon = near(lat, lon)
    history = "AVL~%s %s~" % (DAY, hhmm(t["start"]))
    if i % 9 != 8:  # a few have not left the depot yet
        history += "|ENR~%s %s~|ONS~%s %s~" % (DAY, hhmm(t["start"] + 20), DAY, hhmm(t["start"] + 45))
    track = "|".join("%s~%.4f~%.4f" % (hhmm(t["start"] + 15 * k), *near(lat, lon, 0.01)) for k in range(3))
    lunch = rng.choice([690, 720, 750, 780])
    breaks = "%s~30~15" % hhmm(lunch)
    if i % 3 == 0:
        breaks += "|%s~15~0" % hhmm(lunch + 180)
    key1 = rng.choice([("T1", "Tier 1"), ("T2", "Tier 2"), ("T3", "Tier 3")])
    key2 = ("VAN", "Van crew") if i % 4 else ("BKT", "Bucket truck")
    role = ("INST", "Installer") if i % 2 else ("TECH", "Service technician")
    fsr_rows.append([
        t["uid"], t["login"], t["first"], t["last"], t["unit"], UNIT_DESC[t["unit"]], "407%02d" % (i % 40),
        "EST", role[0], role[1], key1[0], key1[1], key2[0], key2[1], history, "TRK-%d" % (100 + i),
        "GPS-%d" % (3300 + i), "OK" if i % 7 else "WARN", "555-01%02d" % i, plat, plon, "2025-12-31",
        track, "", lat, lon, skills(), "|".join("%s~%s" % a for a in t["areas"]),
        "MCA|TECH" if i % 5 else "TECH", t["start"], t["stop"], DAY, breaks])

# --- work orders -------------------------------------------------------------------------------
orders = []
serial = 0


def order(status, sub, sched, tech, unit, slot, est, reason="", error="", due=None, ordered=None):
    global serial
    serial += 1
    jt = rng.choice(JOB_TYPES)
    jc = JOB_CLASSES[1] if unit == "PVN-B" or rng.random() < 0.15 else JOB_CLASSES[0]
    area = rng.choice(AREAS[unit])
    base = DEPOTS[unit]
    lat, lon = near(base[1], base[2], 0.03)
    number = rng.randint(1, 240)
    street = "%d %s" % (number, rng.choice(STREETS))
    if serial % 23 == 0:
        street = "Unit %d, %s" % (rng.randint(1, 9), street)  # a comma inside a field
    cust_first, cust_last = rng.choice(CUSTOMERS_FIRST), rng.choice(CUSTOMERS_LAST)
    duration = jt[3] + rng.choice([-15, 0, 0, 15])
    ordered = ordered or "2025-03-%02d %02d:%02d:00" % (rng.randint(4, 17), rng.randint(8, 18), rng.randint(0, 59))
    due = due or "%s %s:00" % (sched if sched[0] == "2" else NEXT, hhmm(slot[3]))
    return [
        700000 + serial, "WO-%04d" % serial, "VCN", "J77%04d" % serial, "8812-%05d" % rng.randint(10000, 99999),
        "%02d" % rng.randint(1, 3), jt[0], jt[2], jc[0], jc[1], status, sub, STATUS_DESC[status], sched,
        slot[0], slot[1], slot[2], slot[3], duration, jt[3], rng.choice([10, 15, 20, 25]), 10, est,
        rng.randint(1, 5), tech["uid"] if tech else "", tech["login"] if tech else "",
        tech["unit"] if tech else "", unit, UNIT_DESC[unit], street, "Port Velden", "VL",
        "407%02d" % rng.randint(0, 39), cust_first, cust_last, "555-%04d" % rng.randint(2000, 9999),
        area[0], area[1], jt[0], lat, lon, ordered, due, reason, rng.choice(["CNF", "ARR", ""]),
        rng.choice(["OK", "NA", "BSY", ""]), error, rng.randint(1, 9), "", "", "", "", "", "", "", "", ""]


# 1. The technicians' routes of the day: completed and closed before now, one in progress,
#    the rest assigned; now and then one not done.
for t in crew:
    minute = t["start"] + 20
    for k in range(rng.choice([5, 6, 6, 7])):
        slot = SLOTS[0] if minute < 720 else SLOTS[1]
        est = minute
        if est + 60 < NOW_MIN:
            status = "CP" if k % 3 else "JC"
        elif est <= NOW_MIN:
            status = "IP"
        else:
            status = "AS" if rng.random() > 0.05 else "ND"
        orders.append(order(status, "CF", DAY, t, t["unit"], slot, est))
        minute = est + rng.choice([60, 75, 90, 105])
        if minute > t["stop"] - 60:
            break
tech_orders = len(orders)

# 2. Unassigned orders of the day and the next (the selection's unassigned dates).
for k in range(70):
    unit = rng.choice(["PVN", "PVS", "PVE", "PVN-B"])
    sched = DAY if k < 46 else NEXT
    slot = rng.choice(SLOTS)
    orders.append(order("UN", "CF", sched, None, unit, slot, slot[2]))

# 3. Unscheduled orders: no date yet ("9999-01-01").
for k in range(45):
    unit = rng.choice(["PVN", "PVS", "PVE", "PVN-B"])
    orders.append(order("UN", "CF", "9999-01-01", None, unit, SLOTS[3], 480,
                        due="2025-03-%02d 17:00:00" % rng.randint(24, 31)))

# 4. Due orders: booked for later days but due by tomorrow.
for k in range(20):
    unit = rng.choice(["PVN", "PVS", "PVE"])
    sched = "2025-03-%02d" % rng.randint(21, 26)
    slot = rng.choice(SLOTS[:2])
    orders.append(order("UN" if k % 2 else "AS", "CF", sched, None, unit, slot, slot[2],
                        due="%s 17:00:00" % rng.choice([DAY, NEXT])))

# 5. Tomorrow's orders in the centre's units, already held by technicians of the neighbouring
#    centre (the selection's assigned dates name tomorrow).
others = [t for t in techs if t["unit"] == "PVW"]
for k in range(32):
    t = others[k % len(others)]
    unit = rng.choice(["PVN", "PVS", "PVE"])
    slot = rng.choice(SLOTS[:2])
    est = slot[2] + 30 * (k % 6)
    orders.append(order("AS", "CF", NEXT, t, unit, slot, est))

# 6. Cancels the back office could not complete.
for k in range(10):
    unit = rng.choice(["PVN", "PVS", "PVE", "PVN-B"])
    slot = rng.choice(SLOTS[:2])
    orders.append(order("XO", "ER", DAY, None, unit, slot, slot[2], reason="CUST",
                        error="Cancel rejected by billing: account %d is on hold" % rng.randint(100, 999)))
assert 380 <= len(orders) <= 420, len(orders)

code_desc = ["Code", "Description"]

# --- close-out master data --------------------------------------------------------------------
# The close-out's master tables in the columns its data reads, for the business units "PVN"
# (which the SMS table names for the one billing system) and "PVS"; a table with a "BUID"
# column gives each unit its own rows, the others are shared.
CLOSEOUT_MASTER = {name: table(name, head, rows, "  ") for name, head, rows in [
    ("MCAOption", ["Code", "Description", "Enabled", "BUID"],
     [["AllowDuplicateProcCode", "Same code twice", "0", "PVN"], ["AllowPrefillAct", "Prefill actual times", "1", "PVN"],
      ["RemoteSignalMeasure", "Remote signal readings", "1", "PVN"], ["UseOutlet", "Screens per outlet", "1", "PVN"],
      ["EquipLocReqd", "Equipment location required", "1", "PVN"], ["CampaignReqd", "Campaign required", "Y", "PVN"],
      ["OutletZero", "Outlet 0 offered", " 1", "PVN"], ["UseOutlet", "Screens per outlet (again)", "0", "PVN"],
      ["AllowDuplicateProcCode", "Same code twice", "1", "PVS"], ["AllowPrefillAct", "Prefill actual times", "0", "PVS"],
      ["RemoteSignalMeasure", "Remote signal readings", "0", "PVS"]]),
    ("MCAParameter", ["Code", "Description", "Value", "BUID"],
     [["SMSType", "Billing system", "EXTSMS", "PVN"], ["MaxEquipmentCount", "Devices per outlet", "4", "PVN"],
      ["MaxOutletList", "Outlets offered", "6", "PVN"], ["FailedToMeasureCount", "Attempts before skipping", "2", "PVN"],
      # The key the close-out windows encipher card numbers with; "PVS" has none.
      ["EncryptKey", "Key of enciphered fields", "k7-PVN-2025-card", "PVN"],
      ["MaxOutletList", "Outlets offered (again)", "9", "PVN"],
      ["SMSType", "Billing system", "INTSMS", "PVS"], ["MaxEquipmentCount", "Devices per outlet", "3", "PVS"]]),
    ("PaymentType", ["PaymentType", "Description", "PaymentCategory"],
     [["1", "Cash", "1"], ["2", "Cheque", "2"], ["4", "Credit card", "4"]]),
    ("EquipmentType", ["EquipType", "Description", "EquipMake", "EquipModel", "EquipHitFlag", "EquipIDRequired",
                       "ServiceCategory", "RemotelyMeasurable"],
     [["STB", "Set-top box", "Velcom", "V200", "1", "1", "VID", "1"],
      ["MDM", "Cable modem", "Velcom", "M31", "1", "1", "HSD|VOI", "1"],
      ["ONT", "Optical terminal", "Lumen", "O4", "0", "1", "HSD|VID|VOI", "0"],
      ["RMT", "Remote control", "Velcom", "R1", "0", "0", "", "0"]]),
    # Prerequisite chains: 120 needs 110, which needs 100; fix 200 needs 100 or problem 300;
    # finding 400 needs 300, fault 500 needs 400.
    ("ProcessingCode", ["ProcessingType", "processingCode", "Description", "PreRequisite"],
     [["T", "100", "Drop run", ""], ["T", "110", "Ground block", "T~100"], ["T", "120", "Wall plate", "T~110"],
      ["S", "200", "Connector replaced", "T~100|P~300"], ["P", "300", "No signal", ""],
      ["F", "400", "Water in tap", "P~300"], ["X", "500", "Corroded tap", "F~400"]]),
    ("CommentType", ["CommentType", "Description", "CommentEdit", "CommentDesc"],
     [["GEN", "General", "FE", "General note"], ["ACC", "Access", "MO", "Access note"],
      ["SYS", "System note", "", "System note"]]),
    ("SignalMeasure", ["SignalMeasure", "SignalMeasureDesc", "MinValue", "MaxValue", "NoManualEntry", "ServiceCategory"],
     [["DS", "Downstream level", "-7", "7", "0", "VID|HSD"], ["US", "Upstream level", "35", "52", "0", "HSD"],
      ["SNR", "Signal to noise", "30", "", "0", "HSD|VID"], ["$HC", "Outlet checked", "", "", "1", "VID|HSD"],
      ["GBV", "Ground block voltage", "", "", "0", ""]]),
    ("SignalLocation", ["SignalLocation", "SignalLocationDesc"], [["H", "House"], ["T", "Tap"], ["O", "Outlet"]]),
    ("SignalRequirement", ["SignalLocation", "JobType", "JobClass", "SignalMeasure", "RequiredToClose",
                           "RequiredToCancel", "MustInRange", "BUID"],
     [["H", "INS", "", "GBV", "1", "0", "0", "PVN"], ["T", "", "", "DS|SNR", "1", "0", "1", "PVN"],
      ["O", "", "", "DS|US|$HC", "1", "0", "1", "PVN"], ["O", "REP", "RES", "SNR", "0", "1", "0", "PVN"],
      ["T", "", "", "DS", "1", "0", "1", "PVS"], ["O", "", "", "DS", "1", "0", "1", "PVS"]]),
    ("MaterialClass", ["Code", "Description", "MaterialCategory", "Units"],
     [["RG6", "RG6 cable", "CBL", "m"], ["SPL2", "Two-way splitter", "HW", "ea"], ["CONN", "F connector", "HW", "ea"]]),
]}
# The close-out's screens, fields and rules of "PVN" (a full set, with rows its builders pass
# over: another application's definitions, a status no kind serves, repeated codes) and of
# "PVS" (a payments screen only).
ALL = "CP/XO/ND"
WO_FIELD = "Application=FM|Table=WorkOrder|Size=%s|Category=Regular"
# A reason list offers the reasons of its status and keeps the code and description picked.
REASON = "Application=FM|Required=1|Table=WorkOrder|DBField=ReasonCode|MasterTable=Reason|Key=ReasonCode|" \
         "Display=ReasonDesc|Where=JobStatus:%s|DBDisplay=ReasonCode:ReasonCodeDesc|Category=Combo"
TIME = "Application=FM|Required=1|Table=WorkOrder|Category=DateTime"
CARD = "Application=FM|Required=1|Table=Payments|Size=19|Encrypt=1|Category=Regular"
CLOSEOUT_MASTER.update({name: table(name, head, rows, "  ") for name, head, rows in [
    ("MCADataType", ["Code", "Definition", "BUID"],
     [[kind, chars, unit] for unit in ["PVN", "PVS"] for kind, chars in [
         ("ALPHANUMERIC", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -"),
         ("CURRENCY", "0123456789."), ("INTEGER", "0123456789"), ("PHONENUM", "0123456789-() ")]]),
    ("MCAFieldEdit", ["Code", "Editable", "FieldLength", "MaxFieldLength", "MCADataType", "BUID"],
     [[" EquipmentID ", "1", "40", "25", "Alphanumeric", "PVN"], ["CommentText", "1", "60", "255", "ALPHANUMERIC", "PVN"],
      ["CommentText", "0", "10", "10", "INTEGER", "PVN"], ["PaymentAmount", "1", "10", "10", "CURRENCY", "PVN"],
      ["MaterialQty", "1", "5", "5", "integer", "PVN"], ["ContactPhone", "1", "14", "14", "PhoneNum", "PVN"],
      ["PaymentCardNumber", "1", "19", "19", "CARDNO", "PVN"], ["SMSError", "1", "80", "80", "ALPHANUMERIC", "PVN"],
      ["PaymentCardNumber", "1", "16", "16", "INTEGER", "PVS"]]),
    ("MCAField", ["Code", "Desc", "Type", "Definition1", "BUID"],
     [[code, code, "Regular", definition, "PVN"] for code, definition in [
         ("AccountID", WO_FIELD % 12), ("CustLastName", "Application=FM|Table=Customer|Size=20|Category=Regular"),
         ("StreetAddress", "Application=FM|Table=location|Size=30|DBField=Street|Category=Regular"),
         ("SMSError", WO_FIELD % 80), ("CompleteReasonList", REASON % "CP"),
         ("CancelReasonList", REASON % "XO"), ("NotDoneReasonList", REASON % "ND"), ("ActSTDateTime", TIME),
         ("ActCPDateTime", TIME),
         ("ActTravelDuration", WO_FIELD % 4), ("ActJobDuration", WO_FIELD % 4),
         ("EquipmentID", "Application=FM|Required=1|Table=Equipment|Size=30|Category=Regular"),
         ("EquipmentType", "Application=FM|Required=1|Table=Equipment|MasterTable=EquipmentType|Key=EquipType|"
                           "Size=12|Display=EquipType:Description|DBDisplay=EquipmentType|"
                           "DBField=EquipmentType|Category=combo"),
         ("Location", "Application=FM|Table=Equipment|Size=12|MasterTable=EquipmentLocation|Key=Code|"
                      "Display=Code:Description|DBDisplay=Location|Category=Combo"),
         ("OutletList", "Application=FM|Table=Equipment|DBField=OutletNum|DBDisplay=OutletNum|Category=Combo"),
         ("EquipReturnReason", "Application=FM|Required=1|Table=Equipment|MasterTable=ReturnReason|Key=Code|"
                               "Category=Combo"),
         ("EquipReturnReasonList", "Application=FM|Required=1|Table=Equipment|MasterTable=ReturnReason|Category=Combo"),
         ("MaterialCode", "Application=FM|Required=1|Table=Material|MasterTable=Material|Key=Code|Category=Combo"),
         ("MaterialQty", "Application=FM|Required=1|Table=Material|Size=3|Category=Regular"),
         ("PaymentType", "Application=FM|Required=1|Table=Payments|MasterTable=PaymentType|Category=Combo"),
         ("PaymentAmount", "Application=FM|Required=1|Table=Payments|Size=8|Category=Regular"),
         ("PaymentCardNumber", CARD),
         ("CommentType", "Application=FM|Required=1|Table=Comments|MasterTable=CommentType|Category=Combo"),
         ("CommentText", "Application=FM|Table=Comments|Size=255|Category=TextArea"),
         ("CampaignList", "Application=FM|Required=1|Table=WorkOrder|DBField=CampaignCode|MasterTable=Campaign|"
                          "Category=Combo"),
         ("TaskList", "Application=FM|Table=Tasks|Category=Regular"),
         ("TASK_SUMMARY", "Application=FM|Table=Tasks|DBField=Code:Description|Size=40|Category=TextArea"),
         ("JobInfo", "Application=FM|Display=AccountID:Nope:ContactPhone|Category=Info"),
         ("ContactPhone", "Application=FMX|Table=Customer|Size=20|Category=Regular"),
         ("MobileRef", "Application=MOBILE|Table=WorkOrder|Size=10|Category=Regular"),
         ("NoCategory", "Application=FM|Table=WorkOrder|Size=10"),
         ("AccountID", WO_FIELD % 99)]] +
     [["PaymentCardNumber", "PaymentCardNumber", "Regular", CARD, "PVS"]]),
    ("MCAScreen", ["Code", "Description", "Definition1", "BUID"],
     [[code, code, definition, "PVN"] for code, definition in [
         ("JobDetail", "Application=FM|Type=ListInfo|JobStatus=%s|Order=1" % ALL),
         ("JobSubscriber", "Application=FM|Type=ListInfo|JobStatus=%s|Order=2" % ALL),
         ("WorkOrderStatus", "Application=FM|Type=ListInfo|JobStatus=%s|Order=9" % ALL),
         ("EventTimes", "Application=FM|Type=List|JobStatus=CP|Order=3"),
         ("NDXOEventTimes", "Application=FM|Type=List|JobStatus=XO/ND|Order=8"),
         ("EquipmentList", "Application=FM|Type=List|JobStatus=CP/XO|Order=4|KeyFields=OutletNum:EquipmentID"),
         ("EquipmentAdd", "Application=FM|Type=Dialog|JobStatus=CP/XO|Order=4"),
         ("EquipmentEdit", "Application=FM|Type=Dialog|JobStatus=CP/XO|Order=4"),
         ("EquipmentDelete", "Application=FM|Type=Dialog|JobStatus=CP/XO|Order=4"),
         ("MaterialList", "Application=FM|Type=List|JobStatus=CP|Order=5|KeyFields=MaterialCode"),
         ("MaterialAdd", "Application=FM|Type=Dialog|JobStatus=CP|Order=5"),
         ("PaymentsList", "Application=FM|Type=List|JobStatus=CP|Order=soon"),
         ("CommentsList", "Application=FM|Type=list|JobStatus=%s|Order=6.5" % ALL),
         ("CommentsAdd", "Application=FM|Type=Dialog|JobStatus=%s|Order=6" % ALL),
         ("TasksList", "Application=FM|Type=List|JobStatus=CP|Order=7"),
         ("MobileOnly", "Application=MOBILE|Type=List|JobStatus=%s|Order=1" % ALL),
         ("NoStatus", "Application=FM|Type=List|Order=1"),
         ("JobDetail", "Application=FM|Type=Dialog|JobStatus=ND|Order=99")]] +
     [["PaymentsList", "PaymentsList", "Application=FM|Type=List|JobStatus=%s|Order=1" % ALL, "PVS"]]),
    ("MCAScreenSetup", ["MCAScreen", "SMSBUID", "JobType", "JobClass", "ReadOnly", "MCAField", "Info", "BUID"],
     [row + ["PVN"] for row in [
         ["JobDetail", "", "", "", "0", "AccountID|CustLastName|StreetAddress|CampaignList", "JobInfo"],
         ["JobSubscriber", "", "", "", "0", "CustLastName|7|ContactPhone", ""],
         ["WorkOrderStatus", "", "", "", "0", "CompleteReasonList|CancelReasonList|NotDoneReasonList", ""],
         ["EventTimes", "", "", "", "0", "ActSTDateTime|ActCPDateTime|ActTravelDuration|ActJobDuration", ""],
         ["NDXOEventTimes", "", "", "", "0", "ActCPDateTime", ""],
         ["EquipmentList", "", "", "", "0", "EquipmentID|EquipmentType|OutletList|Location", ""],
         ["EquipmentAdd", "", "", "", "0", "EquipmentID|EquipmentType|OutletList|Location", ""],
         ["EquipmentEdit", "", "", "", "0", "EquipmentID|EquipmentType|EquipReturnReasonList", ""],
         ["EquipmentEdit", "PVN", "", "", "-1", "EquipmentID|EquipmentType|Location|Nope|EquipmentID|", ""],
         ["EquipmentDelete", "", "", "", "0", "EquipmentID|EquipReturnReason", ""],
         ["MaterialList", "", "INS", "", "0", "MaterialCode|MaterialQty", ""],
         ["MaterialList", "", "", "RES", "", "MaterialCode", ""],
         ["MaterialAdd", "", "", "", "0", "MaterialCode|MaterialQty", ""],
         ["PaymentsList", "", "", "", "0", "PaymentType|PaymentAmount|PaymentCardNumber", ""],
         ["PaymentsList", "PVS", "", "", "1", "PaymentType", ""],
         ["CommentsList", "", "DISC", "", "1", "CommentType", ""],
         ["CommentsList", "", "", "", "0", "CommentType|CommentText", ""],
         ["CommentsAdd", "", "", "", "0", "CommentType|CommentText", ""],
         ["CommentsAdd", "", "", "", "1", "CommentText", ""],
         ["TasksList", "", "", "", "0", "TaskList|TASK_SUMMARY", ""],
         ["MobileOnly", "", "", "", "0", "AccountID", ""], ["NoStatus", "", "", "", "0", "AccountID", ""]]] +
     [["PaymentsList", "", "", "", "0", "PaymentCardNumber", "", "PVS"]]),
    ("MCARule", ["Code", "Definition", "BUID"],
     [[code, "Application=%s|ListScreen=%s" % (application, screen), "PVN"] for code, application, screen in [
         ("CargoDataDetail", "FM", "JobDetail"), ("EventTimes", "FM", "EventTimes"), ("Comment", "FM", "CommentsList"),
         ("Survey", "FM", "Survey"), ("Equipment", "FM", "EquipmentList"), ("Payments", "FM", "PaymentsList"),
         ("Materials", "FM", "MaterialList"), ("MobileRule", "MOBILE", "JobDetail"),
         ("NoActivity", "FM", "FaultsList"), ("Unknown", "FM", "JobDetail")]]),
    ("MCARuleInvoke", ["JobStatus", "Section", "JobType", "JobClass", "MCARule", "Parameter", "Order", "BUID"],
     [row + ["PVN"] for row in [
         ["CP|XO", "FMCP", "", "", "Equipment", "", "2"],
         ["CP", "", "INS", "", "Equipment", "STB", "9"],
         ["CP", "", "", "", "CargoDataDetail", "AccountID|Nope|3|CustLastName||StreetAddress", "1"],
         ["CP", "", "", "", "EventTimes", "ActSTDateTime|ActCPDateTime", "3"],
         ["CP|XO|ND", "FMCP", "", "", "Comment", "GEN|ZZZ", "6"],
         ["CP", "", "", "", "Survey", "Q1|Q9", "8"],
         ["CPX", "", "", "", "Materials", "", "1"],
         ["CP", "FMCP|MOBILE", "", "RES", "Payments", "TotalDue", "5"],
         ["CP", "OTHER", "", "", "Materials", "", "1"], ["CP", "", "DISC", "", "Materials", "", "1"],
         ["ND", "", "", "", "Materials", "", "4"], ["CP", "", "", "", "MobileRule", "", "1"],
         ["CP", "", "", "", "NoActivity", "", "1"], ["CP", "", "", "", "Unknown", "", "1"]]]),
]})
CLOSEOUT_EXTRA = [table(name, head, rows, "  ") for name, head, rows in [
    ("SurveyQuestions", code_desc, []),
    ("TaskReason", code_desc, [["CUST", "Customer declined"], ["TIME", "No time left"]]),
    ("TaskStatus", code_desc, [["OP", "Open"], ["DN", "Done"], ["NA", "Not applicable"]]),
    ("Task", code_desc, [["INSTALL", "Install outlet"], ["CHECK", "Check signal"], ["TIDY", "Tidy cabling"]]),
    ("TaskUpsell", code_desc, [["TRI", "Offer triple play"]]),
    ("EquipmentOwnerShip", code_desc, [["OWN", "Customer owned"], ["LEAS", "Leased"]]),
    ("SurveyQuestion", ["Code", "Text", "Responses", "CustomerResponse", "Desc"],
     [["Q1", "Was the technician on time?", "Y|N", "1", "On time"],
      ["Q2", "Rate the installation", "1|2|3|4|5", "1", "Installation rating"],
      ["Q3", "Signal tested with the customer?", "Y|N", "0", "Signal shown"],
      ["Q4", "Would you recommend us?", "Y|N", "1", "Recommendation"],
      ["Q5", "Equipment shown to the customer?", "Y|N", "0", "Equipment shown"]]),
    ("SurveyJob", ["JobType", "JobClass", "SurveyQuestion", "RequiredToClose", "RequiredToCancel", "BUID"],
     [["INS", "", "Q1|Q2", "1", "0", "PVN"], ["REP", "RES", "Q1", "1", "0", "PVN"], ["INS", "", "Q1", "0", "0", "PVS"]]),
    ("SurveyService", ["ServiceCode", "JobType", "JobClass", "OnlyWhenAdding", "SurveyQuestion", "RequiredToClose",
                       "RequiredToCancel"],
     [["HSD", "", "", "1", "Q3", "1", "0"], ["VID", "", "", "0", "Q5", "0", "1"]]),
    ("SurveyQuotaGroup", ["QUOTAGROUP", "JobType", "JobClass", "SurveyQuestion", "RequiredToClose", "RequiredToCancel"],
     [["NORTH", "", "", "Q4", "0", "1"]]),
    ("SurveyProcessingCode", ["ProcessingCode", "ProcessingType", "JobType", "JobClass", "SurveyQuestion",
                              "RequiredToClose", "RequiredToCancel"],
     [["500", "X", "", "", "Q3", "1", "1"]]),
]]

# --- master data -------------------------------------------------------------------------------
master = [
    table("RegionalFormats", ["Languagecode", "DateFormat", "TimeFormat", "DecimalSeparator", "CurrencySymbol",
                              "GroupSeparator", "DecimalDigits", "DigitsPerGroup", "LeadingZero", "SpeedInKMS"],
          [["EN", "m/d/yyyy", "h:nn AM/PM", ".", "$", ",", 2, 3, "True", "False"],
           ["ES", "dd/mm/yyyy", "hh:nn", ",", "€", ".", 2, 3, "True", "True"]], "  "),
    table("OriginalBusinessUnit", ["BUID", "ParentBUID", "Partition", "BUIDDesc"],
          [list(u) for u in UNITS], "  "),
    table("BusinessUnit", ["BUID", "BusinessUnitDesc"], [[u[0], u[3]] for u in UNITS], "  "),
    # The one billing system's orders of every unit take the close-out master data of "PVN".
    table("SMS", ["SMSID", "SMSDesc", "BUID"], [["VCN", "Velden Cable billing", "PVN"]], "  "),
    table("TimeSlot", ["TimeSlotCode", "TimeSlotDesc", "TimeSlotStart", "TimeSlotEnd"],
          [[s[0], s[1], s[2], s[3]] for s in SLOTS], "  "),
    table("UserStatus", ["UserStatus", "DisplayCode", "UserStatusDesc", "AvailableFlag", "MCAFlag", "Category"],
          [["AVL", "AVL", "Available", "True", "False", "IDLE"], ["ENR", "ENR", "En route", "-1", "0", "WORK"],
           ["ONS", "ONS", "On site", "0", "0", "WORK"], ["LUN", "LCH", "Lunch break", "False", "False", "BREAK"],
           ["MCA", "MCA", "Mobile close-out", "1", "1", "WORK"], ["OFF", "OFF", "Off shift", "0", "0", "OFF"]], "  "),
    # The close-out looks a reason up by status and description; one for the job type wins.
    table("Reason", ["ReasonCode", "ReasonDesc", "Reason", "JobStatus", "JobType"],
          [["CUST", "Customer request", "CUST", "XO", ""], ["NOAC", "No access", "NOAC", "ND", ""],
           ["DONE", "Disconnected", "DONE", "CP", "DISC"],
           ["WTHR", "Weather", "WTHR", "ND", ""], ["PART", "Parts missing", "PART", "ND", ""],
           ["CAWY", "Customer away", "CAWY", "XO", ""], ["CAWI", "Customer away ", "CAWI", "XO", "INS"],
           ["INOK", "Installed", "INOK", "CP", "INS"]], "  "),
    table("Role", ["Role", "RoleDesc"], [["TECH", "Service technician"], ["INST", "Installer"]], "  "),
    table("UserKey1", ["Key1", "Key1Desc"], [["T1", "Tier 1"], ["T2", "Tier 2"], ["T3", "Tier 3"]], "  "),
    table("UserKey2", ["Key2", "Key2Desc"], [["VAN", "Van crew"], ["BKT", "Bucket truck"]], "  "),
    table("JobType", ["JobType", "DisplayCode", "JobTypeDesc"], [[j[0], j[1], j[2]] for j in JOB_TYPES], "  "),
    table("JobClass", ["JobClass", "JobClassDesc"], [list(c) for c in JOB_CLASSES], "  "),
    table("RoutingArea", ["RoutingAreaCode", "RoutingAreaCodeDesc", "BUID"],
          [[a[0], a[1], u] for u, areas in AREAS.items() for a in areas], "  "),
    table("WorkOrderKey1", ["Key1", "Key1Desc"], [["STD", "Standard"], ["VIP", "Priority account"]], "  "),
    table("WorkOrderKey2", ["Key2", "Key2Desc"], [["NEW", "New customer"], ["EXI", "Existing customer"]], "  "),
    table("Fsr", ["UserUID", "LoginID", "FirstName", "LastName", "BUID"],
          [[t["uid"], t["login"], t["first"], t["last"], t["unit"]] for t in techs], "  "),
    table("MessageImportance", ["Code", "Desc"], [["1", "High"], ["2", "Normal"], ["3", "Low"]], "  "),
    table("MessagingDistributionList", ["Code", "Desc"],
          [["NORTH", "North crews"], ["NIGHT", "Night shift"], ["ALL", "Every technician"]], "  "),
    table("IVRCallType", ["Code", "DisplayCode", "Description"],
          [["ARR", "A", "Arrival notice"], ["CNF", "C", "Appointment confirmation"]], "  "),
    table("IVRCallStatus", ["Code", "DisplayCode", "Description"],
          [["OK", "✓", "Customer reached"], ["NA", "NA", "No answer"], ["BSY", "B", "Line busy"]], "  "),
    table("FMConfig", ["Code", "Value"],
          [["ManualRefreshPeriod", "30"], ["RequestTimeout", "20"], ["RefreshPeriod", "5"]], "  "),
]
# The start-up's other tables: small code lists.
for name, rows in [
        ("PaymentCategory", [["CASH", "Cash"], ["CARD", "Card"]]),
        ("PaymentType", [["INST", "Installation fee"], ["EQP", "Equipment"]]),
        ("EquipmentType", [["STB", "Set-top box"], ["MDM", "Cable modem"], ["ONT", "Optical terminal"]]),
        ("EquipmentLocation", [["LR", "Living room"], ["BR", "Bedroom"], ["OF", "Office"]]),
        ("ProcessingCode", [["STD", "Standard"], ["RUSH", "Rush"]]),
        ("CommentType", [["GEN", "General"], ["ACC", "Access"]]),
        ("Rate", [["R1", "Basic"], ["R2", "Premium"]]),
        ("Package", [["BAS", "Basic TV"], ["NET", "Internet 500"], ["TRI", "Triple play"]]),
        ("MCADisallowScreen", []), ("MCAFieldEdit", []), ("MCADataType", [["TXT", "Text"], ["NUM", "Number"]]),
        ("MCAOption", []), ("MCAParameter", []), ("MCARule", []), ("MCAScreen", [["CLOSE", "Close-out"]]),
        ("Campaign", [["SPR25", "Spring upgrade"]]), ("MCARuleInvoke", []), ("MCAField", []),
        ("ReturnReason", [["DEF", "Defective"], ["UNU", "Unused"]]),
        ("Material", [["RG6", "RG6 cable (m)"], ["SPL2", "Two-way splitter"], ["CONN", "F connector"]]),
        ("MaterialCategory", [["CBL", "Cable"], ["HW", "Hardware"]]),
        ("SignalMeasure", [["DS", "Downstream level"], ["US", "Upstream level"], ["SNR", "Signal to noise"]]),
        ("SignalRequirement", [["DS", "-7..+7 dBmV"]]), ("SignalLocation", [["TAP", "Tap"], ["GB", "Ground block"]]),
        ("MaterialClass", [["C", "Consumable"], ["S", "Serialised"]]),
        ("MaterialReturnReason", [["DEF", "Defective"]])]:
    master.append(CLOSEOUT_MASTER.get(name) or table(name, code_desc, rows, "  "))
master.append(CLOSEOUT_MASTER["MCAScreenSetup"])
master.extend(CLOSEOUT_EXTRA)

# --- translations ----------------------------------------------------------------------------
PHRASES = [
    ("SV-Ctl-stlOptimize1", "Optimize Route", "Optimizar ruta"),
    ("SV-Ctl-stlOptimize2", "No Optimization", "Sin optimización"),
    ("SV-Ctl-stlRefresh1", "Refresh Automatic", "Actualización automática"),
    ("SV-Ctl-stlRefresh2", "Refresh Disabled", "Actualización desactivada"),
    ("SV-Ctl-stlRefresh3", "Refresh Manual", "Actualización manual"),
    ("SV-Ctl-stlRules1", "Rules Enabled", "Reglas activas"),
    ("SV-Ctl-stlRules2", "Rules Disabled", "Reglas desactivadas"),
    ("SV-Ctl-stlSmartAssign1", "Normal Assign", "Asignación normal"),
    ("SV-Ctl-stlSmartAssign2", "Smart Assign", "Asignación inteligente"),
    ("SV-Ctl-stlStatusDisplay1", "Jobs and Statuses", "Trabajos y estados"),
    ("SV-Ctl-stlStatusDisplay2", "Hide Statuses", "Ocultar estados"),
    ("SV-Ctl-stlStatusDisplay3", "Hide Jobs", "Ocultar trabajos"),
    ("SV-Ctl-stlTechFiltered1", "All Techs Shown", "Todos los técnicos"),
    ("SV-Ctl-stlTechFiltered2", "Techs Filtered", "Técnicos filtrados"),
    ("SV-Ctl-stlUnaFiltered1", "All Pool Jobs Shown", "Todos los trabajos pendientes"),
    ("SV-Ctl-stlUnaFiltered2", "Pool Jobs are Filtered", "Trabajos pendientes filtrados"),
    ("SV-Ctl-tbMain1", "Select and Reload", "Seleccionar y recargar"),
    ("SV-Ctl-tbMain2", "Filtering", "Filtros"),
    ("SV-Ctl-tbMain3", "Configuration", "Configuración"),
    ("SV-Ctl-tbMain5", "Refresh Display", "Actualizar pantalla"),
    ("SV-Ctl-tbMain6", "Save Settings to Profile", "Guardar ajustes en el perfil"),
    ("SV-Ctl-tbMain8", "Reset Pending Changes", "Deshacer cambios pendientes"),
    ("SV-Ctl-tbMain9", "Commit Pending Changes", "Confirmar cambios pendientes"),
    ("SV-Ctl-tbMain11", "Zoom In", "Acercar"),
    ("SV-Ctl-tbMain12", "Zoom Out", "Alejar"),
    ("SV-Ctl-tbMain13", "Center to Now", "Centrar en la hora actual"),
    ("SV-Ctl-tbMain15", "Open Crewpost", "Abrir Crewpost"),
    ("SV-Ctl-tbMain17", "Gantt Display Mode", "Vista de Gantt"),
    ("SV-Ctl-tbMain18", "Map Display Mode", "Vista de mapa"),
    ("SV-Ctl-tbMain20", "About Stavelin", "Acerca de Stavelin"),
    ("SV-Ctl-tbMain21", "Go To Technician", "Ir al técnico"),
    ("SV-Ctl-tbMain22", "Go To Workorder", "Ir a la orden de trabajo"),
    ("SV-Ctl-HighImportanceMail", "You Have High Importance Mail", "Tiene correo de alta importancia"),
    ("SV-Ctl-BlinkingMail", "You Have Mail", "Tiene correo"),
    ("SV-Ctl-BlinkingError", "Transaction Responses", "Respuestas de transacciones"),
    ("SV-RefreshAll1", "Receiving", "Recibiendo"),
    ("SV-RefreshAll2", "Adding", "Añadiendo"),
    ("SV-RefreshAll3", "Requesting changed", "Solicitando cambios de"),
    ("SV-RefreshAll4", "Updating", "Actualizando"),
    ("SV-RefreshAll5", "Technicians...", "Técnicos..."),
    ("SV-RefreshAll6", "Technician Workorders...", "Órdenes de los técnicos..."),
    ("SV-RefreshAll7", "Unassigned Workorders...", "Órdenes sin asignar..."),
    ("SV-RefreshAll8", "Unscheduled Workorders...", "Órdenes sin programar..."),
    ("SV-RefreshAll9", "Due Workorders...", "Órdenes vencidas..."),
    ("SV-RefreshAll10", "Subscribing to dispatcher messages...", "Suscribiendo a los mensajes del despachador..."),
    ("SV-RefreshAll11", "Workorders...", "Órdenes..."),
    ("SV-RefreshAll13", "All Done!", "¡Listo!"),
    ("SV-RefreshAll14", "(%0% of %1%)", "(%0% de %1%)"),
    ("SV-RefreshAll15", "Initializing Map...", "Iniciando el mapa..."),
    ("SV-RefreshAll16", "Preparing for Display...", "Preparando la pantalla..."),
    ("Depot-Short", "DPT", "DEP"),
    ("Break-Short", "BRK", "DESC"),
    ("frmDepot-Starting", "Starting Depot for user", "Depósito de salida del usuario"),
    ("frmDepot-Ending", "Ending Depot for user", "Depósito de llegada del usuario"),
    ("frmError-Caption", "An Error Has Occurred", "Se ha producido un error"),
    ("fraError-Label2", "Error:", "Error:"),
    ("fraError-Label3", "Description:", "Descripción:"),
    ("fraError-Label4", "Function:", "Función:"),
    ("fraError-cmdCont", "Continue", "Continuar"),
    ("frmMessages-Caption", "Crewpost", "Crewpost"),
    ("frmMessages-From", "From:", "De:"),
    ("frmMessages-Subject", "Subject:", "Asunto:"),
    ("frmMessages-Date", "Date:", "Fecha:"),
    ("frmMessages-Importance", "Importance:", "Importancia:"),
    ("frmNewMessage-To", "To:", "Para:"),
    ("frmNewMessage-NewMessage", "New Message", "Mensaje nuevo"),
    ("Message-Error2", "Please enter the message subject", "Escriba el asunto del mensaje"),
    ("Menu-mnuFSR0", "Show Detail", "Ver detalle"),
    ("Menu-mnuFSR1", "Reassign Route", "Reasignar ruta"),
    ("Menu-mnuFSR2", "Send Message to FSR", "Enviar mensaje al técnico"),
    ("Menu-mnuFSR3", "Optimize Route", "Optimizar ruta"),
    ("Menu-mnuFSR4", "Optimize All", "Optimizar todas"),
    # The selection, filter and settings dialogs: the pick lists' captions and buttons, the rule
    # boxes and the tool-tip items, which have no default texts of their own.
    ("Picker-Clear", "Clear", "Borrar"),
    ("Picker-Reset", "Reset", "Restablecer"),
    ("DatePicker-Reset", "Reset", "Restablecer"),
    ("frmSelect-CheckCount1", "No count is given for the unscheduled jobs ordered before %0%: load them all?",
     "No hay límite para los trabajos sin programar pedidos antes del %0%: ¿cargarlos todos?"),
    ("frmSelect-CheckCount2", "Unscheduled Jobs", "Trabajos sin programar"),
    ("frmSelect-Unscheduled", "Ordered Before", "Pedidos antes del"),
    ("frmFilter-FilterTabs1", "Techs", "Técnicos"),
    ("frmFilter-FilterTabs2", "Pool Jobs", "Trabajos pendientes"),
    ("frmFilter-listTechs", "Technicians", "Técnicos"),
    ("frmConf-optTipDelay0", "Use the Standard Delay", "Usar el retardo estándar"),
    ("frmConf-optTipDelay1", "Set Delay to", "Retardo de"),
]
TECH_LISTS = [("Business Unit", "Unidad de negocio"), ("Role", "Función"), ("Key 1", "Clave 1"), ("Key 2", "Clave 2")]
JOB_LISTS = [("Job Type", "Tipo de trabajo"), ("Job Class", "Clase de trabajo"), ("Routing Area", "Zona de ruta"),
             ("Key 1", "Clave 1"), ("Key 2", "Clave 2"), ("Business Unit", "Unidad de negocio")]
for n, (en, es) in enumerate(TECH_LISTS):
    PHRASES += [("frmSelect-listTechs%d" % n, en, es), ("frmFilter-listTechs%d" % n, en, es)]
for n, (en, es) in enumerate(JOB_LISTS):
    PHRASES += [("frmSelect-list%s%d" % (kind, n), en, es) for kind in ("Assigned", "Unassigned", "Unscheduled")]
    PHRASES.append(("frmFilter-listJobs%d" % n, en, es))
PHRASES += [("frmConf-listTips%d" % n, en, es) for n, (en, es) in enumerate(
    [("Assigned Jobs", "Trabajos asignados"), ("Pool Jobs", "Trabajos pendientes"), ("Technicians", "Técnicos"),
     ("Breaks", "Pausas")])]
# The map's pan ranges (one view, two views) and its overlay buttons' tool tips, shown and
# hidden by turn.
PHRASES += [("Map-Pan1", "1 Screen", "1 pantalla"), ("Map-Pan2", "2 Screens", "2 pantallas")]
MAP_OVERLAYS = [("Assigned Jobs", "trabajos asignados"), ("Pool Jobs", "trabajos pendientes"),
                ("Technicians", "técnicos"), ("Routes", "rutas"), ("GPS Tracks", "recorridos GPS"),
                ("GIS Tracks", "recorridos GIS"), ("Map Picture", "imagen del mapa")]
for n, (en, es) in enumerate(MAP_OVERLAYS, 1):
    PHRASES += [("Map-OverlayActive%d" % n, "Hide " + en, "Ocultar " + es),
                ("Map-OverlayInactive%d" % n, "Show " + en, "Mostrar " + es)]
PHRASES += [("frmConf-cchkRule%d" % n, en, es) for n, (en, es) in enumerate(
    [("Cannot Assign to Past", "No asignar en el pasado"), ("Start in Time Slot", "Empezar en la franja"),
     ("Routing Areas", "Zonas de ruta"), ("Skills", "Habilidades"), ("Disallow Overbooking", "Sin sobrecarga"),
     ("Max # Jobs:", "Máx. trabajos:"), ("Max Travel from Start", "Máx. viaje desde el inicio"),
     ("Complete in Shift", "Terminar en el turno"), ("Complete in Time Slot", "Terminar en la franja"),
     ("Start in Shift", "Empezar en el turno"), ("Disallow Unavailable", "No asignar a no disponibles")])]
TIP_ITEMS = {
    "WorkOrderTips": ["Job", "Job Type", "Job Class", "Routing Area", "Key 1", "Key 2", "Address", "City", "State",
                      "ZIP", "Time Slot Start", "Time Slot End", "Work Order ID", "SMS", "Order Date", "Phone 1",
                      "Phone 2", "Schedule Date", "Reason", "Status", "Technician", "Business Unit", "Error",
                      "Due Date", "IVR Call Type", "IVR Call Status", "Account ID", "IVR Call Outcome",
                      "SMS Job Number", "Rework", "Rework Count"],
    "TechTips": ["ID", "First Name", "Last Name", "Status", "Business Unit", "Role", "Key 1", "Key 2", "Phone",
                 "Last Status", "Last Work Order"],
    "BreakTips": ["Start", "End", "Duration"],
}
PHRASES += [("Table-%s%d" % (table_name, n + 1), text, text)
            for table_name, texts in TIP_ITEMS.items() for n, text in enumerate(texts)]
translation_head = ["PhraseCode", "PhraseText"]

# --- profiles, session and the rest ------------------------------------------------------------
SVCONFIG = ["UnaRatio", "ZoomLevel", "GantStretchRatio", "MapMode", "ZoomLevelMap"]
profile = """  <WebProfile>
    <ProfileID>%s</ProfileID>
    <WebData>
%s
    </WebData>
  </WebProfile>"""
# The board uses the first profile: the Gantt view ("MapMode" -1: no); the second keeps a map view.
# The dispatcher's selection row keeps the most unscheduled and due orders a load asks for; the
# selection dialog fills in the lists and dates it shows. The map shows the jobs, the pool, the
# technicians and the host's map picture.
FMSELECT = ["UserUID", "UnscheduledLimit", "DueLimit"]
MAPCONFIG = ["CursorMode"] + ["Overlay%d" % i for i in range(1, 8)] + ["PanLevel"]
profiles = "<WebProfiles>\n%s\n%s\n</WebProfiles>" % (
    profile % ("Default", table("SVConfig", SVCONFIG, [[25, 3, 100, -1, 12]], "      ") + "\n" +
               table("FMSelect", FMSELECT, [[20017, 200, 200]], "      ") + "\n" +
               table("MapConfig", MAPCONFIG, [[0, 0, 0, 0, -1, -1, -1, 0, 0]], "      ")),
    profile % ("Map view", table("SVConfig", SVCONFIG, [[20, 4, 80, 0, 14]], "      ")))

session = table("SessionInfo", ["LoginID", "UserUID", "EnterpriseID", "OperatorID", "TZ", "DST", "DomainName",
                                "BUID", "BUIDUnionList", "BUIDPermissionList", "Language", "PrivilegeList",
                                "LocalLanguageID", "UserBUID"],
                [["kbrandt", 20017, "VELDEN", "OP-4471", "EST", 1, "velden.example", "PV",
                  "PV|PVN|PVS|PVE|PVN-B", "PV|PVN|PVS|PVE|PVN-B", "EN", "FMP|MCA|RULESOFF|AS|UN|CP|XO|ND", 1033,
                  "PV"]])

responses = [r for r in orders if r[10] in ("AS", "IP")][:3]
wom = table("WOMResponse", ["SMSID", "WorkOrderID", "ResponseError", "ResponseDateTime", "ReturnTag"],
            [[r[2], r[1], e, "%s 09:%02d" % (DAY, 10 + 7 * k), "T%d" % (k + 1)]
             for k, (r, e) in enumerate(zip(responses, ["Billing rejected the reschedule: slot closed",
                                                        "Equipment serial not on the account", ""]))], "  ")

# --- the close-out's detail tables -------------------------------------------------------------
# GetAllInformation: the ten detail tables of twenty of the day's orders (sixteen on the routes,
# four unassigned), every row carrying its order's identifier so the answer keeps only the order
# asked for. The first orders hold the cases the close-out's tests read; the rest vary.
co = random.Random(51)  # apart from the day's own sequence, which stays as it was
CO_HEAD = {
    "ProcessingCodes": ["WorkOrderUID", "CodeType", "Code", "Description", "Action"],
    "Comments": ["WorkOrderUID", "CommentType", "CommentText", "Action"],
    "Material": ["WorkOrderUID", "MaterialClass", "MaterialClassDesc", "MaterialCategory", "MaterialQuantity",
                 "MaterialConfirmed", "ReturnReason", "Action"],
    "ExpectedMaterial": ["WorkOrderUID", "MaterialClass", "MaterialClassDesc", "MaterialCategory", "MinExpected",
                         "MaxExpected"],
    "Payments": ["WorkOrderUID", "PaymentType", "PaymentAmount", "PaymentConfirmed", "Action", "PaymentCardNumber",
                 "PaymentCardHolder"],
    "Services": ["WorkOrderUID", "ServiceCode", "ServiceDesc", "OutletNum", "InstallCnt", "CurrentCnt", "OrderedCnt",
                 "Action", "OriginalState"],
    "Equipment": ["WorkOrderUID", "EquipmentID", "EquipmentType", "OutletNum", "OriginalOutletNum", "EquipReasonCode",
                  "EquipReturnReason", "EquipIDRequired", "EquipMake", "EquipModel", "EquipHitFlag", "ServiceCategory",
                  "RemotelyMeasurable", "Action", "OriginalState", "Location"],
    "Survey": ["WorkOrderUID", "SurveyName", "SurveyText", "SurveyValue", "RequiredToClose", "RequiredToCancel",
               "CustomerResponse", "OriginalSurvey"],
    "SignalMeasure": ["WORKORDERID", "WORKORDERUID", "MEASURECODE", "MEASUREDESC", "LOCATIONCODE", "LOCATIONNAME",
                      "MINVALUE", "MAXVALUE", "MEASUREDVALUE", "SIGNALCOMPLIANCE", "REQUIREDTOCLOSE",
                      "REQUIREDTOCANCEL", "MUSTBEINRANGE", "NOMANUALENTRY", "FAILEDTOMEASURECOUNT", "OUTLETNUM",
                      "ORIGINALMEASURE"],
    "Task": ["WorkOrderUID", "TaskCode", "TaskDesc", "TaskStatus", "TaskStatusDesc", "TaskComment", "OutletNum",
             "OriginalOutletNum", "Action", "OriginalState"],
}
DEVICES = {"STB": ("Velcom", "V200", "1", "1", "VID", "1"), "MDM": ("Velcom", "M31", "1", "1", "HSD|VOI", "1"),
           "ONT": ("Lumen", "O4", "0", "1", "HSD|VID|VOI", "0"), "RMT": ("Velcom", "R1", "0", "0", "", "0")}
SERVICES = {"VID": "Video", "HSD": "High-speed data", "VOI": "Voice"}
MATERIALS = {"RG6": ("RG6 cable", "CBL"), "SPL2": ("Two-way splitter", "HW"), "CONN": ("F connector", "HW")}
TASK_STATUS = {"OP": "Open", "DN": "Done"}
detail = {name: [] for name in CO_HEAD}
route_open = [r for r in orders[:tech_orders] if r[10] in ("AS", "IP")]
first = next(r for r in route_open if r[10] == "AS" and r[6] == "INS")  # the richest case: an installation
closeout_orders = [first] + [r for r in route_open if r is not first][:15] + [r for r in orders if r[10] == "UN"][:4]


def device(uid, serial, kind, outlet, action="", state=""):
    make, model, hit, required, category, remote = DEVICES[kind]
    detail["Equipment"].append([uid, serial if required == "1" else "", kind, outlet, outlet, "", "", required, make,
                                model, hit, category, remote, action, state, ""])


def service(uid, code, outlet, install, current, ordered):
    detail["Services"].append([uid, code, SERVICES[code], outlet, install, current, ordered, "", ""])


def measure(wo, code, desc, location, name, value="", failed="0", outlet="", original="", low="-7", high="7"):
    detail["SignalMeasure"].append([wo[1], wo[0], code, desc, location, name, low, high, value, "", "1", "0", "1", "0",
                                    failed, outlet, original])


for k, wo in enumerate(closeout_orders):
    uid = wo[0]
    if k == 0:
        # Every kind of row: a loaded, a planned and a to-be-removed device, a code chain,
        # expected material and no material, two payments with a point, measures that came
        # with the order, a reading and a failed attempt, two job tasks.
        device(uid, "STB-40017", "STB", "1")
        device(uid, "MDM-51230", "MDM", "2", action="#")
        device(uid, "ONT-90311", "ONT", "2")
        device(uid, "", "RMT", "1", state="=")
        service(uid, "VID", "1", "1", "1", "1")
        service(uid, "HSD", "2", "1", "0", "1")
        service(uid, "VOI", "3", "1", "1", "1")
        for code_type, code, desc in [("T", "100", "Drop run"), ("T", "110", "Ground block"), ("t", "120", "Wall plate"),
                                      ("P", "300", "No signal"), ("S", "200", "Connector replaced"),
                                      ("F", "400", "Water in tap"), ("X", "500", "Corroded tap"), ("Q", "900", "Unknown")]:
            detail["ProcessingCodes"].append([uid, code_type, code, desc, ""])
        detail["Comments"] += [[uid, "GEN", "Dog in the yard", ""], [uid, "ACC", "Gate code 4411", ""]]
        detail["ExpectedMaterial"] += [[uid, "RG6", "RG6 cable", "CBL", "5", "30"],
                                       [uid, "CONN", "F connector", "HW", "2", "10"]]
        detail["Payments"] += [[uid, "1", "10.50", "1", "", "", ""],
                               [uid, "4", "4.5", "0", "", "4111222233334444", "Rosa Halloran"]]
        detail["Survey"].append([uid, "Q1", "Was the technician on time?", "Y", "1", "0", "1", "1"])
        measure(wo, "GBV", "Ground block voltage", "H", "House", value="0.2", original="1", low="0", high="0")
        measure(wo, "DS", "Downstream level", "T", "Tap", value="3.5")
        measure(wo, "DS", "Downstream level", "O", "Outlet 1", value="2.1", outlet="1")
        measure(wo, "US", "Upstream level", "O", "Outlet 1", failed="1", outlet="1", low="35", high="52")
        detail["Task"] += [[uid, "INSTALL", "Install outlet", "OP", "Open", "", "1", "1", "", ""],
                           [uid, "CHECK", "Check signal", "DN", "Done", "Levels fine", "2", "2", "", ""]]
        continue
    if k == 1:
        # Material already entered, an unreadable payment amount, a comment the master table
        # does not allow editing.
        device(uid, "STB-40101", "STB", "1")
        device(uid, "STB-40102", "STB", "3")
        service(uid, "VID", "1", "2", "2", "2")
        detail["Material"].append([uid, "RG6", "RG6 cable", "CBL", "12", "1", "", ""])
        detail["ExpectedMaterial"] += [[uid, "RG6", "RG6 cable", "CBL", "5", "30"],
                                       [uid, "SPL2", "Two-way splitter", "HW", "1", "2"]]
        detail["Payments"].append([uid, "1", "12,50", "0", "", "", ""])
        detail["Comments"].append([uid, "SYS", "Account checked", ""])
        continue
    for n in range(co.choice([1, 2, 3])):
        kind = co.choice(["STB", "MDM", "ONT", "RMT"])
        device(uid, "%s-%05d" % (kind, co.randint(10000, 99999)), kind, str(n + 1), action=co.choice(["", "", "#"]))
    for code in co.sample(sorted(SERVICES), co.choice([1, 2])):
        current = co.choice([0, 1, 2])
        service(uid, code, str(co.randint(1, 3)), "1", str(current), str(current + co.choice([-1, 0, 1, 1])))
    for code_type, code in co.sample([("T", "100"), ("T", "110"), ("P", "300"), ("S", "200")], co.choice([0, 1, 2])):
        detail["ProcessingCodes"].append([uid, code_type, code, "", ""])
    if co.random() < 0.5:
        detail["Comments"].append([uid, "GEN", "Customer asked for a call ahead", ""])
    mat = co.choice(sorted(MATERIALS))
    detail["ExpectedMaterial"].append([uid, mat, MATERIALS[mat][0], MATERIALS[mat][1], "1", "5"])
    if co.random() < 0.4:
        detail["Material"].append([uid, mat, MATERIALS[mat][0], MATERIALS[mat][1], str(co.randint(1, 5)), "0", "", ""])
    if co.random() < 0.5:
        detail["Payments"].append([uid, co.choice(["1", "2", "4"]), "%d.%02d" % (co.randint(10, 90), co.randint(0, 99)),
                                   "0", "", "", ""])
    if co.random() < 0.4:
        detail["Survey"].append([uid, "Q2", "Rate the installation", "", "0", "0", "1", "1"])
    if co.random() < 0.5:
        measure(wo, "DS", "Downstream level", "T", "Tap", value="%.1f" % co.uniform(-5, 5))
    task = co.choice(["INSTALL", "CHECK", "TIDY"])
    status = co.choice(sorted(TASK_STATUS))
    detail["Task"].append([uid, task, task.title(), status, TASK_STATUS[status], "", "1", "1", "", ""])

os.makedirs(OUT, exist_ok=True)
write("GetSessionInfo.xml", session)
write("GetMasterData.xml", webdata(master))
write("GetTranslationTable-EN.xml", table("TranslationTable", translation_head, [[c, en] for c, en, _ in PHRASES]))
write("GetTranslationTable-ES.xml", table("TranslationTable", translation_head, [[c, es] for c, _, es in PHRASES]))
write("GetProfiles.xml", profiles)
write("GetUsers.xml", table("FSR", FSR_HEAD, fsr_rows))
write("GetWorkOrders.xml", table("WorkOrder", WO_HEAD, orders))
write("GetAllInformation.xml", webdata([table(name, CO_HEAD[name], detail[name], "  ") for name in CO_HEAD]))
write("CurrentTime.xml", table("CurrentTime", ["CurrentTime"], [["%s %s" % (DAY, hhmm(NOW_MIN))]]))
write("GetWOMResponses.xml", webdata([wom]))
write("SubscribeMessages.xml", table("Subscription", ["SubscriptionID", "Expiration"], [["SUB-20017-0318", "Auto"]]))
# Technician mail: what the first poll finds (messages for the dispatcher, for another
# dispatcher, for the dispatch desk) and a delivery confirmation from a technician.
MAIL_HEAD = ["ID", "Status", "DateTime", "SenderID", "SenderName", "RecipientID", "RecipientName", "Subject", "Body",
             "Importance", "MsgAck", "ErrorCode", "ErrorDescription", "ErrorParams"]
write("GetMessages.xml", table("Messages", MAIL_HEAD, [
    ["M-0318-01", "", DAY + " 09:42:10", "tduarte", "Tomás Duarte", "kbrandt", "Kai Brandt", "Pole down on Harbour Rd",
     "Storm damage at the corner of Harbour Rd; the drop for the next job is off. Need a bucket truck.", "1", "1",
     "", "", ""],
    ["M-0318-02", "", DAY + " 10:05:00", "rkowalski", "Ren Kowalski", "kbrandt", "Kai Brandt", "Running late",
     "Customer not home at the first stop, moving on to the next.", "3", "0", "", "", ""],
    ["M-0318-03", "", DAY + " 10:12:30", "fhaddad", "Freya Haddad", "jvoss", "Jana Voss", "Parts", "Need two splitters.",
     "3", "0", "", "", ""],
    ["M-0318-04", "", DAY + " 10:20:45", "fhaddad", "Freya Haddad", "#DISPATCH", "", "Van check",
     "Van inspection done, all fine.", "2", "0", "", "", ""],
]))
write("GetMGWConfirmation.xml", table("Messages", MAIL_HEAD, [
    ["MGW-0318-01", "", DAY + " 10:25:00", "eamadi", "", "kbrandt", "", "Read", "Route change for the afternoon",
     "3", "0", "", "", ""],
]))
write("actions.txt", """# What the dispatcher does on the sample day: the clock stands at 10:30 on 18 March 2025;
# the selection dialog takes the day and all technicians, then, tab by tab, every list (the next
# day for the assigned orders, today and tomorrow for the unassigned ones), then OK. Each tab is
# written as a picture before the next is chosen.
clock 2025-03-18 10:30
when frmSelect
  option optTechs(1)
  date dpWorkDate 2025-03-18
  picture select-1-techs
  tab SelectTabs 2
  option optAssigned(1)
  date dpAssignedDateRange 2025-03-19
  picture select-2-assigned
  tab SelectTabs 3
  option optUnassigned(1)
  date dpUnassignedDateRange 2025-03-18 2025-03-19
  picture select-3-unassigned
  tab SelectTabs 4
  option optUnscheduled(1)
  date dpUnscheduledDate 2025-03-18
  picture select-4-unscheduled
  tab SelectTabs 5
  option optDue(1)
  date dpDueDate 2025-03-19
  picture select-5-due
  click cmdOK
# The board starts: the selection dialog above opens on its way.
start
# Once the board has started the clock runs on 5 seconds: the first mail poll fetches the
# dispatcher's mail and the new-mail icon shows.
wait 5000
# The filters: only the technicians of Port Velden North, and of the pool only installations
# and repairs.
click button Filter
when frmFilter
  click chkTechs
  pick listTechs(0) PVN
  picture filter-1-techs
  tab FilterTabs 2
  click chkUna
  pick listJobs(0) INS
  picture filter-2-pool
  click cmdOK
# The settings: a refresh every 15 minutes, pool orders rescheduled with a prompt (capacity
# management stays off, so a pool order of another day asks for its time slot when dropped)
# and the technicians' tips with their phone.
click button Config
when frmConfiguration
  click txtRefreshPeriod
  retype 15
  click chkReschedule
  picture config-1-general
  tab ConfigTabs 2
  pick listTips(2) T1 T2 T3 T9
  picture config-2-tooltips
  tab ConfigTabs 3
  picture config-3-routing
  click cmdOK
# The settings, the selection and the filters go to the host with the profiles.
click button Profile
# Route optimisation is switched off by its label in the status bar: the dropped order keeps
# the minute it was dropped at.
click button stlOptimize
# The pool's second order, tomorrow's installation WO-0383 (held by a technician of the
# neighbouring centre), is dragged onto Jonas Moreno's route at 11:29: the time slot dialog asks
# for its slot and priority (the order's own, confirmed), the order is placed on today's route,
# and Commit sends the assignment to the host.
when frmTimeSlotPriority
  picture timeslot
  click cmdOK
drag pixel PoolScheds1 40 75 to pixel GantScheds1 887 382
click button Commit
# The committed order's menu, by a right click on its bar (a picture of the menu): Send Box Hit.
rclick pixel GantScheds1 954 177
when PopupMenuForm
  picture menu-order
  choose Send Box Hit
# Jonas Moreno's menu, by a right click on his row of the list (a picture of it), answered
# with the keys: Down to its first item, Show Detail, and Enter.
rclick pixel GantScheds1 60 195
when PopupMenuForm
  picture menu-tech
  key 40
  key 13
# His next order is unassigned from its menu; the question is answered Yes.
rclick pixel GantScheds1 1134 177
when PopupMenuForm
  choose Unassign Job
msgbox 6
# The go-to buttons: a row by the technician dialog (its first entry), and an order by part
# of its account number.
click button GotoTech
when frmGotoTech
  picture goto-tech
  click cmdOK
click button GoToWO
when frmGotoWO
  click txtAcctNum
  retype 75394
  picture goto-wo
  click cmdGoTo
""".rstrip("\n"))
# --- the close-out (appended to the day's actions) ------------------------------------------------
# All technicians are shown again and WO-0003 is found by its account; its bar's menu completes it.
# The close-out window is pictured at its start; Enter on the equipment rule walks it: the planned
# modem's dialog (pictured) gets its location and OK confirms it. A set-top box is added on outlet 1
# through the list's add dialog (pictured), and the list shows it with its location (pictured). The
# modem then moves to outlet 3 (the move dialog pictured); Enter on the reason rule opens the completion reason's dialog, where
# "Installed" is picked (pictured). Submit stops at the first finding, a survey question the
# processing code asks for (pictured on its frame, after the material quantities are let pass);
# the question is answered in its dialog (pictured) and the second Submit sends the completion.
CLOSEOUT_ACTIONS = """
# A close-out: all technicians again, WO-0003 by its account, Complete Job from its bar's menu.
click button Filter
when frmFilter
  click chkTechs
  click cmdOK
click button GoToWO
when frmGotoWO
  click txtAcctNum
  retype 75394
  click cmdGoTo
rclick pixel GantScheds1 954 492
when PopupMenuForm
  picture menu-closeout
  choose Complete Job
when frmWOSMain
  picture closeout-main
  click tvRule
  key 35
  key 38
  key 38
  key 38
  key 13
  picture closeout-walked
  click cmdFrameAdd
  picture closeout-added
  click lvFrame
  key 36
  click cmdFrameMove
  click tvRule
  key 35
  key 38
  key 38
  key 13
  click cmdSubmit
  picture closeout-finding
  click lvFrame
  key 36
  click cmdFrameModify
  click cmdSubmit
when frmWOSDialog
  text cmbComboBox(2) BR - Bedroom
  picture closeout-dialog
  click cmdOK
when frmWOSDialog
  click txtText(1)
  retype STB-77001
  text cmbComboBox(1) STB - Set-top box
  text cmbComboBox(2) 1
  text cmbComboBox(3) OF - Office
  picture closeout-add
  click cmdOK
when frmWOSMove
  text cmbOutletTarget 3
  option optEquipment
  picture closeout-move
  click cmdSave
when frmWOSDialog
  text cmbComboBox(1) Installed
  picture closeout-reason
  click cmdOK
when frmWOSDialog
  text cmbComboBox(1) N
  picture closeout-survey
  click cmdOK
msgbox 6
msgbox 1
msgbox 6
"""
with open(os.path.join(OUT, "actions.txt"), "a", encoding="utf-8", newline="\n") as f:
    f.write(CLOSEOUT_ACTIONS)
# --- end of the close-out ---------------------------------------------------------------------------


# --- the dispatcher's day (dispatcher-day.txt, played by qorhost board --play) -------------------
def dispatcher_day():
    """What a dispatcher does once the board has started, step by step: a picture after each."""
    write("dispatcher-day.txt", """# The dispatcher's day, played after the start (qorhost board Host/samples/day --play
# Host/samples/day/dispatcher-day.txt --out DIR): the start-up answers the selection dialog as
# actions.txt does; each step below then goes through the input routing and DIR/NN-step.png shows
# the board after it. The clock stands at 10:30; route optimisation is on.
#
# Jonas Moreno is chosen in the list.
click tech jmoreno
# The pool's first order, today's WO-0219, dropped on his route at 09:00: the time is past, the
# rules refuse it (the host's status says why) and the order stays in the pool.
drag order WO-0219 to route jmoreno 09:00
# The settings: pool orders of another day are rescheduled with a prompt (capacity management
# stays off, so such an order asks for its time slot when dropped).
click button Config
click control frmConfiguration chkReschedule
click control frmConfiguration cmdOK
# The wheel over the pool scrolls it down to tomorrow's orders of the neighbouring centre:
# tomorrow's installation WO-0383 comes into view.
wheel order WO-0219 -48
# It is dropped on his route at 11:30: the drop asks for its time slot and priority (the order's
# own), confirmed; the order goes onto today's route and the route is timed again.
drag order WO-0383 to route jmoreno 11:30
click control frmTimeSlotPriority cmdOK
# Commit sends the assignment to the host.
click button Commit
# The map: it asks the host for its picture a second after it opens.
click button Map
wait 1500
# His route was put in order when the order was dropped (route optimisation is on), so the
# dispatcher turns to Ren Kowalski: his menu on the map, Optimize Route, puts his
# day in a better order.
rclick map-tech rkowalski
choose Optimize Route
# Commit sends every order of his whose start moved; then back to the Gantt view, where the
# wheel over the chart turns the list up to Ren Kowalski's new day.
click button Commit
click button Gantt
wheel route jmoreno 09:00 6
# Refresh asks the host for the day's orders again: the host kept what was committed, so WO-0383
# stays on Jonas Moreno's route and Ren Kowalski's orders keep their new starts.
click button Refresh
""")


dispatcher_day()
print("wrote %s: %d technicians (%d of other centres), %d work orders (%d on routes)"
      % (OUT, len(crew), len(techs) - len(crew), len(orders), tech_orders))

# --- the same day on the map (Host/samples/day-map) ---------------------------------------------
# The first profile opens the map view with every layer shown, the host's map picture among them
# ("0" is on); the rest of the day is the day's own files.
MAP_OUT = os.path.join(os.path.dirname(OUT), "day-map")
os.makedirs(MAP_OUT, exist_ok=True)
for name in sorted(os.listdir(OUT)):
    if name not in ("GetProfiles.xml", "actions.txt", "dispatcher-day.txt"):
        shutil.copyfile(os.path.join(OUT, name), os.path.join(MAP_OUT, name))
map_profiles = "<WebProfiles>\n%s\n</WebProfiles>" % (
    profile % ("Default", table("SVConfig", SVCONFIG, [[25, 3, 100, 0, 9]], "      ") + "\n" +
               table("FMSelect", FMSELECT, [[20017, 200, 200]], "      ") + "\n" +
               table("MapConfig", MAPCONFIG, [[0, 0, 0, 0, 0, 0, 0, 0, 0]], "      ")))
with open(os.path.join(MAP_OUT, "GetProfiles.xml"), "w", encoding="utf-8", newline="\n") as f:
    f.write(map_profiles + "\n")
with open(os.path.join(MAP_OUT, "actions.txt"), "w", encoding="utf-8", newline="\n") as f:
    f.write("""# The sample day on the map: the selection as on the sample day, then the clock runs on two
# seconds, so the map asks the host for its picture (a second after it was given the day) and
# draws technicians, routes, jobs and tracks over it.
clock 2025-03-18 10:30
when frmSelect
  option optTechs(1)
  date dpWorkDate 2025-03-18
  tab SelectTabs 2
  option optAssigned(1)
  date dpAssignedDateRange 2025-03-19
  tab SelectTabs 3
  option optUnassigned(1)
  date dpUnassignedDateRange 2025-03-18 2025-03-19
  tab SelectTabs 4
  option optUnscheduled(1)
  date dpUnscheduledDate 2025-03-18
  tab SelectTabs 5
  option optDue(1)
  date dpDueDate 2025-03-19
  click cmdOK
start
wait 2000
""")
print("wrote %s: the day with a profile that opens the map" % MAP_OUT)
