#!/usr/bin/env python3
"""Writes Host/samples/calendar/: what the host hands the technician calendar at the Velden
Cable dispatch centre on the morning of 18 March 2025: the scheduler's session (privileges
for every view), the phrase tables ("EN", "ES"), the profiles ("RWFilterServer", "RWFilter",
"GantSchedConfig"), the master data (a business-unit tree with 30 technicians, roles, user
keys, breaks, day, evening and overnight shifts, weekly patterns rotating with offsets, shift
and break exceptions, routing, plant, market and quota areas, time off approved and pending
over several weeks), the session check's answer and the scheduler's script actions.txt.

Tables are stored under the host's column names; the calendar's request says which columns
it wants under which local names (FieldList). Deterministic: the same script writes the same
files. Run it from anywhere:
    python3 Host/samples/make-calendar.py
"""
import datetime
import os
import random

from webtable import save_in, web_table

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "calendar")
rng = random.Random(20250318)
TODAY = datetime.date(2025, 3, 18)


def web_data(tables, indent=""):
    return "%s<WebData>\n%s\n%s</WebData>" % (indent, "\n".join(web_table(n, h, r, indent + "  ") for n, h, r in tables), indent)


def save(name, text):
    save_in(OUT, name, text)


def iso(d):
    return d.isoformat()


# --- the business-unit tree: the centre, two regions, six districts ----------------------------
UNITS = [("VC", "Velden Cable", "VC"),
         ("NOR", "North Region", "VC"), ("SOU", "South Region", "VC"),
         ("NHB", "North Harbour", "NOR"), ("NHL", "North Hillside", "NOR"), ("NMK", "North Market", "NOR"),
         ("SHB", "South Harbour", "SOU"), ("SHL", "South Hillside", "SOU"), ("SMK", "South Market", "SOU")]
DISTRICTS = [u[0] for u in UNITS[3:]]
ROLES = [("TECH", "Field Technician"), ("SENR", "Senior Technician"), ("INST", "Installer"), ("LEAD", "Crew Lead")]
KEY1 = [("FTE", "Full time"), ("PTE", "Part time"), ("CON", "Contractor")]
KEY2 = [("VAN", "Van"), ("TRK", "Bucket truck"), ("CAR", "Car")]

FIRST = ["Anna", "Bram", "Carla", "Dirk", "Elsa", "Frans", "Greta", "Hugo", "Ines", "Jonas", "Katja", "Lars",
         "Mila", "Nico", "Olga", "Piet", "Quinn", "Rosa", "Sven", "Tara", "Udo", "Vera", "Wim", "Xenia", "Yorick",
         "Zora", "Arend", "Bodil", "Casper", "Dana"]
LAST = ["Aalders", "Bakker", "Claes", "Dekker", "Evers", "Faber", "Geurts", "Hendriks", "Ijsselmuiden", "Jansen",
        "Kok", "Lammers", "Mulder", "Nijland", "Oosting", "Peeters", "Quist", "Roos", "Smit", "Timmer", "Uiterwijk",
        "Verbeek", "Willems", "Xander", "Yperman", "Zijlstra", "Arts", "Boer", "Coenen", "Dijkstra"]

users = []
for i in range(30):
    uid = str(1001 + i)
    bu = DISTRICTS[i % len(DISTRICTS)]
    role = ROLES[0] if i % 5 else ROLES[1 + (i // 5) % 3]
    k1, k2 = KEY1[i % 3 if i % 7 else 1], KEY2[(i // 2) % 3]
    users.append({"uid": uid, "login": (FIRST[i][0] + LAST[i]).lower(), "first": FIRST[i], "last": LAST[i],
                  "bu": bu, "role": role, "k1": k1, "k2": k2})

# --- shifts, breaks and patterns ----------------------------------------------------------------
BREAK_TYPES = [("MEAL", "Meal", ""), ("REST", "Rest", ""), ("TRN", "Training", ""), ("PTO", "Time off", "1"),
               ("SAF", "Safety briefing", "")]  # SAF: no break or exception names it
BREAKS = [("LUN", "Lunch", "12:00", "30", "15", "MEAL"), ("COF", "Coffee", "10:00", "15", "10", "REST"),
          ("TEA", "Tea", "15:00", "15", "10", "REST"), ("SUP", "Supper", "19:00", "30", "15", "MEAL"),
          ("MID", "Night meal", "02:00", "30", "15", "MEAL")]
SHIFTS = [("D8", "Day 08-17", "08:00", "17:00", "COF|LUN|TEA", ""),
          ("D7", "Early 07-15", "07:00", "15:30", "COF|LUN", ""),
          ("E1", "Evening 14-22", "14:00", "22:00", "TEA|SUP", ""),
          ("N1", "Overnight 22-06", "22:00", "06:00", "MID", ""),
          ("OFF", "Day off", "00:00", "00:00", "", "1")]
# The role each shift is for and whether it keeps the technician off the routes.
SHIFT_ROLES = {"D8": ("TECH", ""), "D7": ("INST", ""), "E1": ("TECH", ""), "N1": ("LEAD", ""), "OFF": ("", "1")}
WEEKLY = [("WD", "Days Mon-Fri", ["", "D8", "D8", "D8", "D8", "D8", ""]),
          ("WE", "Early Mon-Fri", ["", "D7", "D7", "D7", "D7", "D7", ""]),
          ("WV", "Evenings Tue-Sat", ["", "", "E1", "E1", "E1", "E1", "E1"]),
          ("WN", "Nights Sun-Thu", ["N1", "N1", "N1", "N1", "N1", "", ""]),
          ("WS", "Weekend cover", ["D8", "", "", "D8", "D8", "", "D8"])]
PATTERNS = [("PDAY", "Days", "WD"), ("PROT", "Days, early, evenings", "WD|WE|WV"),
            ("PNGT", "Nights and days", "WN|WD"), ("PWKD", "Weekend rota", "WD|WS")]

user_shift, user_shift_exc, user_break_exc = [], [], []
for i, u in enumerate(users):
    pattern = PATTERNS[i % 4][0]
    user_shift.append([u["uid"], "2024-01-01", pattern, str(i % 3)])
    if i % 6 == 0:
        user_shift.append([u["uid"], "2025-03-24", PATTERNS[(i + 1) % 4][0], "0"])
for u in rng.sample(users, 6):
    start = TODAY + datetime.timedelta(days=rng.randint(-2, 10))
    user_shift_exc.append([u["uid"], iso(start), iso(start + datetime.timedelta(days=rng.randint(0, 2))),
                           rng.choice(["E1", "D7", "OFF"])])
for u in rng.sample(users, 8):
    day = TODAY + datetime.timedelta(days=rng.randint(-1, 8))
    recurring = rng.random() < 0.5
    user_break_exc.append([u["uid"], iso(day), rng.choice(["09:00", "13:30", "16:00"]), rng.choice(["30", "60", "90"]),
                           "0", "W" if recurring else "", iso(day + datetime.timedelta(days=28)) if recurring else "",
                           rng.choice(["TRN", "REST"])])
bu_shift = [[d, "2024-01-01", "PDAY", "0"] for d in DISTRICTS] + [["VC", "2024-01-01", "PDAY", "0"]]
bu_shift_exc = [["NHB", "2025-03-21", "2025-03-21", "D7"]]
bu_break_exc = [["SOU", "2025-03-19", "11:00", "60", "0", "W", "2025-04-30", "TRN"]]
# The first technician's Tuesday: a rest at a quarter to eleven and an hour off in the afternoon.
user_break_exc += [[users[0]["uid"], "2025-03-18", "10:45", "15", "0", "", "", "REST"],
                   [users[0]["uid"], "2025-03-18", "14:00", "60", "0", "", "", "PTO"]]

# --- areas -------------------------------------------------------------------------------------
ROUT = [("RHB", "Harbour routes"), ("RHL", "Hillside routes"), ("RMK", "Market routes"), ("RCT", "City centre")]
PLANT = [("PHB", "Harbour hub"), ("PHL", "Hillside node"), ("PMK", "Market node")]
MARKET = [("MRES", "Residential"), ("MBUS", "Business"), ("MMDU", "Multi-dwelling")]
QAREA = [("QN", "North quota"), ("QS", "South quota")]
QGROUP = [("QI", "Installs"), ("QR", "Repairs"), ("QU", "Upgrades")]
QSOURCE = [("QPH", "Phone"), ("QWB", "Web"), ("QST", "Store")]

def area_tables(prefix, kind, areas, model_col, area_col, extra):
    models = [(prefix + "M%d" % (n + 1), "%s model %d" % (kind, n + 1)) for n in range(2)]
    lists = []
    for m, _ in models:
        for p, (a, _) in enumerate(areas[:2 + models.index((m, _)) % 2]):
            lists.append([m, a, str(p + 1)] + extra)
    weekly = [(prefix + "W1", kind + " week", [""] + [models[0][0]] * 5 + [""])]
    patterns = [(prefix + "P1", kind + " pattern", weekly[0][0])]
    return models, lists, weekly, patterns

rout = area_tables("R", "Routing", ROUT, "RoutingAreaModel", "RoutingArea", [])
plant = area_tables("P", "Plant", PLANT, "PlantAreaModel", "PlantArea", [])
market = area_tables("M", "Market", MARKET, "MarketAreaModel", "MarketArea", [])
qa = area_tables("QA", "Quota area", QAREA, "QuotaAreaModel", "QuotaArea", [])

# The definitions editor's areas: routing travel times and a routing model without codes
# (named by a business unit's exception all the same); a plant-area tree four levels deep
# under "#"; 39 more quota areas, so that one quota model holds 40 codes and one 41.
TRAVEL = {"RHB": "15", "RHL": "25", "RMK": "20", "RCT": "10"}
ZIPS = {"RM1": "2511", "RM2": "2514"}
PLANT_TYPES = [["SITE", "Head end", "1"], ["NODE", "Fibre node", "1"], ["AMP", "Amplifier", "0"]]
PLANT_TREE = [["#", "Velden plant", "#", "SITE"], ["PHB", "Harbour hub", "#", "SITE"],
              ["PHL", "Hillside node", "PHB", "NODE"], ["PMK", "Market node", "PHB", "NODE"],
              ["PHL1", "Hillside amplifier", "PHL", "AMP"], ["PMK1", "Market amplifier", "PMK", "AMP"]]
QAREA_MORE = [("Q%02d" % n, "Quota area %d" % n) for n in range(1, 40)]
QA_ALL = QAREA + QAREA_MORE
qa_big = [[m, a, str(1 + n % 4), str(1 + n % 3)] for m, size in (("QAM40", 40), ("QAM41", 41))
          for n, (a, _) in enumerate(QA_ALL[:size])]

# --- time off -------------------------------------------------------------------------------------
PTO_TYPES = [("S", "Whole shifts"), ("B", "Part of a shift")]
PTO_STATUS = [("AP", "Approve"), ("DE", "Decline"), ("WD", "Withdraw"), ("RE", "Requested")]
PTO_FULL = [("RE", "", "Requested"), ("AP", "PN", "Approval pending"), ("AP", "CF", "Approved"),
            ("DE", "PN", "Decline pending"), ("DE", "CF", "Declined"), ("WD", "PN", "Withdrawal pending"),
            ("WD", "CF", "Withdrawn")]
# Approved time off is status AP with sub-status CF. Every status pair occurs; the first
# technician has two overlapping approved shift requests.
PTO_PAIRS = [("AP", "CF"), ("AP", "CF"), ("RE", ""), ("RE", ""), ("AP", "PN"), ("DE", "PN"), ("DE", "CF"),
             ("WD", "PN"), ("WD", "CF"), ("RE", "")]
pto = []
for n, u in enumerate(rng.sample(users, 10)):
    status, sub = PTO_PAIRS[n]
    if n == 1:
        u, start = pto_first, pto_start + datetime.timedelta(days=1)
    else:
        start = TODAY + datetime.timedelta(days=rng.randint(-5, 35))
    if n == 0:
        pto_first, pto_start = u, start
    kind = "B" if n in (3, 9) else "S"
    end = start if kind == "B" else start + datetime.timedelta(days=rng.randint(1, 4))
    pto.append([u["uid"], "2025-03-0%d" % (1 + n % 9), "09:%02d" % (n * 5), kind, iso(start), iso(end),
                "09:00" if kind == "B" else "", "13:00" if kind == "B" else "", "MEAL" if kind == "B" else "D8",
                status, sub, "", "16" if sub == "CF" else ""])
    if n == 9:
        u["partition"] = "n/a"  # a "User" row without a numeric partition: its decision cannot be sent

W = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"]
WEEK_HEAD = ["Code", "Desc"] + W


def weekly_rows(rows):
    return [[c, d] + days for c, d, days in rows]


master = [
    ("RegionalFormats", ["Languagecode", "DateFormat", "TimeFormat"],
     [["EN", "mm/dd/yyyy", "hh:nn AM/PM"], ["ES", "dd/mm/yyyy", "hh:nn"]]),
    ("User", ["UserUID", "LoginID", "FirstName", "LastName", "Latitude", "Longitude", "LanguageCode", "Role",
              "RoleDesc", "BUID", "PrivilegeList", "UserKey1", "UserKey1Desc", "UserKey2", "UserKey2Desc",
              "PhoneNumber", "ActivationDate", "DeactivationDate", "PartitionID", "SkillList"],
     [[u["uid"], u["login"], u["first"], u["last"], "52.%04d" % (1000 + i * 37), "4.%04d" % (3000 + i * 53), "EN",
       u["role"][0], u["role"][1], u["bu"], "MCA", u["k1"][0], u["k1"][1], u["k2"][0], u["k2"][1],
       "+31 70 555 %04d" % (100 + i), "2020-01-01", "9999-01-01", u.get("partition", "1"), "CATV~%d|DATA~%d" % (70 + i % 4 * 10, 60 + i % 3 * 20)] for i, u in enumerate(users)]),
    ("BusinessUnit", ["BUID", "BusinessUnitDesc", "ParentBUID", "AuthorizationList"],
     [[c, d, p, "|".join(x[0] for x in UNITS)] for c, d, p in UNITS]),
    ("Language", ["Code", "Desc"], [["EN", "English"], ["ES", "Español"]]),
    ("Role", ["Code", "Desc", "RoleCode"], [list(r) + [r[0]] for r in ROLES]),
    ("UserKey1", ["Code", "Desc"], [list(k) for k in KEY1]),
    ("UserKey2", ["Code", "Desc"], [list(k) for k in KEY2]),
    ("TimeSlot", ["Code", "Desc", "timeslotstart", "timeslotend"],
     [["AM", "Morning", "08:00", "12:00"], ["PM", "Afternoon", "12:00", "17:00"], ["EV", "Evening", "17:00", "22:00"]]),
    ("QuotaSlot", ["Code", "Desc"], [["AM", "Morning"], ["PM", "Afternoon"]]),
    ("BreakType", ["Code", "Desc", "PTORelated"], [list(b) for b in BREAK_TYPES]),
    # The break and shift columns in the order the definitions editor writes their rows.
    ("Break", ["Code", "Desc", "Duration", "StartTime", "Variance", "BreakType"],
     [[b[0], b[1], b[3], b[2], b[4], b[5]] for b in BREAKS]),
    ("Shift", ["Code", "Desc", "StartTime", "StopTime", "Breaks", "Role", "NotAtWork", "PTORelated"],
     [list(s[:5]) + list(SHIFT_ROLES[s[0]]) + [s[5]] for s in SHIFTS]),
    ("WeeklyShift", WEEK_HEAD, weekly_rows(WEEKLY)),
    ("ShiftPattern", ["Code", "Desc", "WeeklyShift"], [list(p) for p in PATTERNS]),
    ("RoutingArea", ["Code", "Desc", "TravelTime"], [[c, d, TRAVEL[c]] for c, d in ROUT]),
    ("RoutingAreaModel", ["Code", "desc", "ZIP", "Latitude", "Longitude"],
     [[m, d, ZIPS[m], "52.07", "4.30"] for m, d in rout[0]] + [["RM3", "Routing model without areas", "", "", ""]]),
    ("RAMList", ["RoutingAreaModel", "RoutingArea", "Priority"], rout[1]),
    ("WeeklyRoutingArea", WEEK_HEAD, weekly_rows(rout[2])),
    ("RoutingAreaPattern", ["Code", "Desc", "WeeklyRoutingArea"], [list(p) for p in rout[3]]),
    ("QuotaArea", ["Code", "Desc", "Overbooking", "TravelTime", "Discrete", "TZ", "DST"],
     [[c, d, "110", "20", "1", "", ""] for c, d in QA_ALL]),
    ("QuotaAreaModel", ["Code", "desc", "Redistribute", "Rebalance"],
     [list(m) + ["1|2", "2"] for m in qa[0]] + [["QAM40", "Forty areas", "", ""], ["QAM41", "Forty-one areas", "", ""]]),
    ("QAMList", ["QuotaAreaModel", "QuotaArea", "Proportion", "AllocationPriority"],
     [[m, a, str(70 - 40 * (int(p) - 1)), p] for m, a, p in qa[1]] + qa_big),
    ("WeeklyQuotaArea", WEEK_HEAD, weekly_rows(qa[2])),
    ("QuotaAreaPattern", ["Code", "Desc", "WeeklyQuotaArea"], [list(p) for p in qa[3]]),
    ("QuotaGroup", ["code", "desc", "Overbooking", "RequiredSkill"], [[c, d, "", "CATV" if c == "QI" else ""] for c, d in QGROUP]),
    ("QuotaGroupModel", ["Code", "desc", "Redistribute"], [["QGM1", "Group mix", "1|2"]]),
    ("QGMList", ["QuotaGroupModel", "QuotaGroup", "Proportion"], [["QGM1", "QI", "50"], ["QGM1", "QR", "30"], ["QGM1", "QU", "20"]]),
    ("WeeklyQuotaGroup", WEEK_HEAD, [["QGW1", "Group week", ""] + ["QGM1"] * 5 + [""]]),
    ("QuotaGroupPattern", ["Code", "Desc", "WeeklyQuotaGroup"], [["QGP1", "Group pattern", "QGW1"]]),
    ("QuotaSource", ["Code", "Desc", "Overbooking", "RequiredSkill"], [[c, d, "", ""] for c, d in QSOURCE]),
    ("QuotaSourceModel", ["Code", "desc", "Redistribute"], [["QSM1", "Source mix", "2"]]),
    ("QSMList", ["QuotaSourceModel", "QuotaSource", "Proportion"], [["QSM1", "QPH", "3"], ["QSM1", "QWB", "2"], ["QSM1", "QST", "1"]]),
    ("WeeklyQuotaSource", WEEK_HEAD, [["QSW1", "Source week", ""] + ["QSM1"] * 5 + [""]]),
    ("QuotaSourcePattern", ["Code", "Desc", "WeeklyQuotaSource"], [["QSP1", "Source pattern", "QSW1"]]),
    ("QuotaRebalance", ["Code", "Desc"], [["R1", "Rebalance daily"], ["2", "Rebalance weekly"]]),
    ("WorkSite", ["Code", "Desc"], [["HUB", "Harbour hub site"]]),
    ("PlantAreaType", ["Code", "Desc", "AllowChildren"], PLANT_TYPES),
    ("PlantArea", ["Code", "Desc", "Predecessor", "PlantAreaType"], PLANT_TREE),
    ("PlantAreaModel", ["Code", "desc"], [list(m) for m in plant[0]]),
    ("PAMList", ["PlantAreaModel", "PlantArea", "Priority"], plant[1]),
    ("WeeklyPlantArea", WEEK_HEAD, weekly_rows(plant[2])),
    ("PlantAreaPattern", ["Code", "Desc", "WeeklyPlantArea"], [list(p) for p in plant[3]]),
    ("MarketArea", ["Code", "Desc"], [list(a) for a in MARKET]),
    ("MarketAreaModel", ["Code", "desc"], [list(m) for m in market[0]]),
    ("MAMList", ["MarketAreaModel", "MarketArea", "Priority"], market[1]),
    ("WeeklyMarketArea", WEEK_HEAD, weekly_rows(market[2])),
    ("MarketAreaPattern", ["Code", "Desc", "WeeklyMarketArea"], [list(p) for p in market[3]]),
    ("UserShift", ["UserUID", "EffectiveDate", "ShiftPattern", "RotationOffset"], user_shift),
    ("UserShiftException", ["UserUID", "ScheduleDateStart", "ScheduleDateEnd", "ShiftCode"], user_shift_exc),
    ("UserBreakException", ["UserUID", "ScheduleDate", "StartTime", "Duration", "Variance", "Recurrence",
                            "ScheduleDateEnd", "BreakType"], user_break_exc),
    ("BUShift", ["BUID", "EffectiveDate", "ShiftPattern", "RotationOffset"], bu_shift),
    ("BUShiftException", ["BUID", "ScheduleDateStart", "ScheduleDateEnd", "ShiftCode"], bu_shift_exc),
    ("BUBreakException", ["BUID", "ScheduleDate", "StartTime", "Duration", "Variance", "Recurrence",
                          "ScheduleDateEnd", "BreakType"], bu_break_exc),
    ("UserRoutingArea", ["UserUID", "EffectiveDate", "RoutingAreaPattern", "RotationOffset"],
     [[u["uid"], "2024-01-01", "RP1", "0"] for u in users[::2]]),
    ("UserRoutingAreaException", ["UserUID", "ScheduleDateStart", "ScheduleDateEnd", "RoutingAreaModel", "RoutingArea", "Priority"],
     [[users[3]["uid"], "2025-03-19", "2025-03-20", "RM2", "RCT", "1"]]),
    ("BURoutingArea", ["BUID", "EffectiveDate", "RoutingAreaPattern", "RotationOffset"], [[d, "2024-01-01", "RP1", "0"] for d in DISTRICTS]),
    ("BURoutingAreaException", ["BUID", "ScheduleDateStart", "ScheduleDateEnd", "RoutingAreaModel", "RoutingArea", "Priority"],
     [["NHB", "2025-03-24", "2025-03-24", "RM3", "RHB", "1"]]),
    ("BUQuotaArea", ["BUID", "EffectiveDate", "QuotaAreaPattern", "RotationOffset"], [["NOR", "2024-01-01", "QAP1", "0"], ["SOU", "2024-01-01", "QAP1", "0"]]),
    ("BUQuotaAreaException", ["BUID", "ScheduleDateStart", "ScheduleDateEnd", "QuotaAreaModel"], []),
    ("BUQuotaGroup", ["BUID", "EffectiveDate", "QuotaGroupPattern", "RotationOffset"], [["VC", "2024-01-01", "QGP1", "0"]]),
    ("BUQuotaGroupException", ["BUID", "ScheduleDateStart", "ScheduleDateEnd", "QuotaGroupModel"], []),
    ("BUQuotaSource", ["BUID", "EffectiveDate", "QuotaSourcePattern", "RotationOffset"], [["VC", "2024-01-01", "QSP1", "0"]]),
    ("BUQuotaSourceException", ["BUID", "ScheduleDateStart", "ScheduleDateEnd", "QuotaSourceModel"], []),
    ("UserPlantArea", ["UserUID", "EffectiveDate", "PlantAreaPattern", "RotationOffset"], [[u["uid"], "2024-01-01", "PP1", "0"] for u in users[1::3]]),
    ("UserPlantAreaException", ["UserUID", "ScheduleDateStart", "ScheduleDateEnd", "PlantAreaModel", "PlantArea", "Priority"],
     [[users[1]["uid"], "2025-03-19", "2025-03-19", "PM2", "PHB", "1"]]),
    ("BUPlantArea", ["BUID", "EffectiveDate", "PlantAreaPattern", "RotationOffset"], [["VC", "2024-01-01", "PP1", "0"]]),
    ("BUPlantAreaException", ["BUID", "ScheduleDateStart", "ScheduleDateEnd", "PlantAreaModel", "PlantArea", "Priority"], []),
    ("UserMarketArea", ["UserUID", "EffectiveDate", "MarketAreaPattern", "RotationOffset"], [[u["uid"], "2024-01-01", "MP1", "0"] for u in users[2::3]]),
    ("UserMarketAreaException", ["UserUID", "ScheduleDateStart", "ScheduleDateEnd", "MarketAreaModel", "MarketArea", "Priority"],
     [[users[2]["uid"], "2025-03-20", "2025-03-20", "MM2", "MBUS", "1"]]),
    ("BUMarketArea", ["BUID", "EffectiveDate", "MarketAreaPattern", "RotationOffset"], [["VC", "2024-01-01", "MP1", "0"]]),
    ("BUMarketAreaException", ["BUID", "ScheduleDateStart", "ScheduleDateEnd", "MarketAreaModel", "MarketArea", "Priority"], []),
    ("UserQuotaProficiency", ["UserUID", "QuotaGroup", "Proficiency"], [[u["uid"], g, str(60 + 10 * (i % 4))] for i, u in enumerate(users[:12]) for g, _ in QGROUP[:2]]),
    ("BUQuotaProficiency", ["BUID", "QuotaGroup", "Proficiency"], [[d, "QI", "90"] for d in DISTRICTS]),
    ("Proficiency", ["Code", "Desc"], [["100", "Full"], ["75", "Experienced"], ["50", "Learning"]]),
    ("QuotaRedistribute", ["Code", "Desc"], [["1", "Within the unit"], ["2", "Across units"], ["3", "Never"]]),
    ("Priority", ["Code", "Desc"], [["1", "First"], ["2", "Second"], ["3", "Third"]]),
    ("Skill", ["Code", "Desc"], [["CATV", "Cable TV"], ["DATA", "Data"], ["FIBR", "Fibre splicing"]]),
    ("UserSkill", ["UserUID", "SkillCode", "SkillLevel", "SkillPriority"], [[u["uid"], "CATV", "80", "1"] for u in users]),
    ("UserSkillException", ["UserUID", "StartDate", "EndDate", "RemoveSkillList", "AddSkillList", "SkillLevel", "SkillPriority"],
     [[users[5]["uid"], "2025-03-17", "2025-03-28", "", "FIBR", "50", "2"]]),
    ("PTOPolicy", ["BUID", "BusinessUnitDesc", "ValidationPercentage", "AdvanceDays", "OverrideCommentsRequired",
                   "IgnoreBreaks"], [["NOR", "North Region", "25", "7", "1", "1"]]),
    ("UserPTORequest", ["UserUID", "RequestedDate", "RequestedTime", "PTOType", "PTOStartDate", "PTOEndDate",
                        "PTOStartTime", "PTOEndTime", "PTOReason", "PTOStatus", "PTOSubStatus", "PTOComment",
                        "ApprovedPTO"], pto),
    ("PTOType", ["Code", "Desc"], [list(t) for t in PTO_TYPES]),
    ("PTOStatus", ["Code", "Desc"], [list(s) for s in PTO_STATUS]),
    ("PTOFullStatus", ["PTOStatus", "PTOSubStatus", "PTOStatusDesc"], [list(s) for s in PTO_FULL]),
    ("UserPTO", ["UserUID", "AvailablePTO"], [[u["uid"], str(40 - 4 * (i % 5))] for i, u in enumerate(users)]),
    ("PTOReason", ["Code", "Desc"], [["FAM", "Family"], ["MED", "Medical"], ["HOL", "Holiday"]]),
]

# --- the assignment editor's lists: two technicians sharing some rows ------------------------------
# Anna Aalders (1001, North Harbour) and Bram Bakker (1002, North Hillside) share a pattern from
# 7 April, an evening exception on 31 March and 1 April and a training break on 26 March; Anna alone
# has a day off on 2 April, two more skills and two skill exceptions starting on 24 March. The
# North Region and the centre have break exceptions of their own, so the break exception tree
# climbs from a district through the region to the centre (the districts' proficiencies give
# the proficiency tree its district level).
def add_assignment_rows(tables):
    rows = {name: body for name, _, body in tables}
    a, b = users[0]["uid"], users[1]["uid"]
    for uid in (a, b):
        rows["UserShift"].append([uid, "2025-04-07", "PNGT", "1"])
        rows["UserShiftException"].append([uid, "2025-03-31", "2025-04-01", "E1"])
        rows["UserBreakException"].append([uid, "2025-03-26", "13:00", "30", "0", "", "", "TRN"])
    rows["UserShiftException"].append([a, "2025-04-02", "2025-04-02", "OFF"])
    rows["UserSkill"] += [[a, "DATA", "60", "2"], [a, "FIBR", "40", "3"]]
    rows["UserSkillException"] += [[a, "2025-03-24", "2025-03-25", "CATV", "", "", ""],
                                   [a, "2025-03-24", "2025-03-31", "", "FIBR", "50", "2"]]
    rows["BUBreakException"] += [["NOR", "2025-03-25", "09:30", "15", "0", "", "", "REST"],
                                 ["VC", "2025-03-27", "16:00", "30", "0", "", "", "TRN"]]


def assignment_editor_steps():
    return [
        "# The assignment editor for Anna and Bram (the first row clicked, Shift+Down, the shift",
        "# attributes): their shared pattern and exceptions pictured, the shared evening exception",
        "# deleted (the question answered OK), the break exception tree of the last of them",
        "# pictured; then the removal committed. Anna's skills and skill exceptions follow.",
        "hold pixel grFSR 30 33 0",
        "key 40 1",
        "msgbox 1",
        "menu ViewAttributes AttSched",
        "when FrmShift",
        "  picture editor-two-patterns",
        "  tab TabSched 2",
        "  picture editor-two-exceptions",
        "  pick lvShift(2) %s|%s~2025-03-31" % (users[0]["uid"], users[1]["uid"]),
        "  click cmdDelete(2)",
        "  picture editor-two-deleted",
        "  tab TabSched 3",
        "  click cmdProfList",
        "  click cmdClose(3)",
        "when frmBUExtra",
        "  picture editor-tree",
        "  click cmdClose",
        "click button Commit",
        "menu MemberUser vUserRout",
        "hold pixel grFSR 30 33 0",
        "menu ViewAttributes AttSkill",
        "when FrmShift",
        "  picture editor-skills",
        "  tab TabSched 2",
        "  picture editor-skill-exceptions",
        "  click cmdClose(3)",
        "menu MemberUser vUserSched",
        "",
    ]


add_assignment_rows(master)
# --- end of the assignment editor's lists ---------------------------------------------------------

# --- the schedule item dialog: items added for Anna and Bram ----------------------------------------
# From the editor for both of them: their shared pattern from 7 April changed to the next week of
# its rotation, an evening shift exception from 24 to 25 March added for the two (one row each),
# then a two-hour training break from 23:00 on 26 March, which the dialog cuts at midnight; each
# Apply answered "Record has been saved" (OK). The pages and the editor after them are pictured;
# the editor is closed and the rows committed.
def item_dialog_steps():
    return [
        "# The schedule item dialog: a pattern's rotation, a shift exception and a break exception",
        "# for Anna and Bram.",
        "hold pixel grFSR 30 33 0",
        "key 40 1",
        "msgbox 1",
        "msgbox 1",
        "msgbox 1",
        "menu ViewAttributes AttSched",
        "when FrmShift",
        "  dblclick item lvShift(1) %s|%s~2025-04-07" % (users[0]["uid"], users[1]["uid"]),
        "  picture item-pattern-changed",
        "  tab TabSched 2",
        "  click cmdAdd(2)",
        "  picture item-exception-added",
        "  tab TabSched 3",
        "  click cmdAdd(3)",
        "  picture item-break-added",
        "  click cmdClose(3)",
        "when frmAddSchedule",
        "  click cmdOffSet(2)",
        "  picture item-pattern",
        "  click cmdApply(1)",
        "  click cmdClose(1)",
        "when frmAddSchedule",
        "  pick lvShift E1",
        "  date CalShiftException(1) 2025-03-24",
        "  date CalShiftException(2) 2025-03-25",
        "  picture item-exception",
        "  click cmdApply(2)",
        "  click cmdClose(2)",
        "when frmAddSchedule",
        "  date calBreakException 2025-03-26",
        "  click txtClock(1)",
        "  retype 23",
        "  click txtClock(3)",
        "  retype 00",
        "  click txtDuration/txtTextBox",
        "  retype 120",
        "  text lstBreakTypes TRN",
        "  picture item-break",
        "  click cmdApply(3)",
        "  click cmdClose(3)",
        "click button Commit",
        "",
    ]


# --- end of the schedule item dialog -----------------------------------------------------------------

PRIVILEGES = "SC|SS|SQ|SR|SP|SM|SK|SKE|PTOV|PTOP|PTOO"
session = web_table("SessionInfo", ["LoginID", "UserUID", "EnterpriseID", "OperatorID", "TZ", "DST", "DomainName",
                                    "BUIDUnionList", "Language", "BUIDListNames", "PrivilegeList", "TimeOut"],
                    [["mvos", "2001", "VELDEN", "OP7", "+01:00", "0", "velden.example",
                      "|".join(u[0] for u in UNITS), "EN", "Velden Cable", PRIVILEGES, "30"]])

MONTHS_EN = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
             "November", "December"]
MONTHS_ES = ["enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre",
             "noviembre", "diciembre"]
PHRASES = [("CalTitle-Month%d" % (m + 1), MONTHS_EN[m], MONTHS_ES[m]) for m in range(12)] + [
    ("CalTitle-Month", "Month", "Mes"), ("CalTitle-Year", "Year", "Año"),
    ("frmFilter-Caption", "Calendar Selection", "Selección del calendario"),
    ("frmFilter-ListCaption", "Schedule mode", "Modo de horario"),
    ("frmFilter-cboMember1", "Technicians", "Técnicos"),
    ("frmFilter-cboMember2", "Business Units", "Unidades de negocio"),
    ("frmFilter-optShift", "Shift", "Turno"),
    ("frmFilter-optRoutShift", "Routing and Shift", "Rutas y turno"),
    ("frmFilter-optPlantShift", "Plant and Shift", "Planta y turno"),
    ("frmFilter-optMarketShift", "Market and Shift", "Mercado y turno"),
    ("frmFilter-optQuotaShift", "Quota and Shift", "Cuota y turno"),
    ("frmFilter-optQuotaGroup", "Quota Group and Shift", "Grupo de cuota y turno"),
    ("frmFilter-optQuotaSource", "Quota Source and Shift", "Origen de cuota y turno"),
    ("frmFilterClient-lstTechs0", "Business Units", "Unidades de negocio"),
    ("frmFilterClient-lstTechs1", "Roles", "Funciones"),
    ("frmFilterClient-lstTechs2", "Employment", "Contrato"),
    ("frmFilterClient-lstTechs3", "Vehicle", "Vehículo"),
    ("frmFilterClient-Caption", "Filter", "Filtro"),
    ("frmGotoTech-Caption", "Go To", "Ir a"), ("frmGotoTech-lblTitle", "Enter User to Select:", "Técnico a buscar:"),
    ("frmGotoTech-lblTitleBUID", "Enter BUID to Select:", "Unidad a buscar:"), ("frmGotoTech-cmdOK", "Go To", "Ir a"),
    ("mnuFSRList0", "Sort Ascending", "Orden ascendente"), ("mnuFSRList1", "Sort Descending", "Orden descendente"),
    ("mnuFSRList2", "Hide Column", "Ocultar columna"), ("mnuFSRList3", "Show Column", "Mostrar columna"),
    ("mnuFSRList4", "Show All", "Mostrar todo"),
    ("msg-ExportSuccess", "Data has been exported", "Datos exportados"), ("msg-PrintView", "Print", "Imprimir"),
    ("msg-PrintCancelled", "Print cancelled", "Impresión cancelada"),
    ("OK", "OK", "Aceptar"), ("Cancel", "Cancel", "Cancelar"),
    ("RW-Ctl-tbToolBar3", "Reload", "Recargar"), ("RW-Ctl-tbToolBar1", "Filter", "Filtro"),
    ("RW-Ctl-tbToolBar5", "Save profile", "Guardar perfil"), ("RW-Ctl-tbToolBar6", "Commit", "Confirmar"),
    ("RW-Ctl-tbToolBarDetails", "View Details", "Ver detalles"),
    ("RW-Ctl-tbToolBarAttributes", "View Attributes", "Ver atributos"),
    ("RW-Ctl-tbToolBar11BUDisplay", "Business Units Display List", "Lista de unidades de negocio"),
    ("RW-Ctl-tbToolBar11UserDisplay", "Technicians Display List", "Lista de técnicos"),
    ("RW-Ctl-tbToolBar7", "Capacity report", "Informe de capacidad"), ("RW-Ctl-tbToolBarGoTo", "Go To...", "Ir a..."),
    ("RW-Ctl-tbToolBarExport", "Export", "Exportar"), ("Print", "Print", "Imprimir"),
    ("RW-Ctl-tbToolBarPTO", "Time off", "Ausencias"), ("RW-Ctl-tbToolBar10", "About", "Acerca de"),
    ("mnuAttribute0", "Shift attributes", "Atributos de turno"), ("mnuAttribute1", "Routing attributes", "Atributos de ruta"),
    ("mnuAttribute2", "Skills", "Habilidades"), ("mnuAttribute3", "Proficiencies", "Competencias"),
    ("RW-Ctl-tbToolBar11BUSched", "Business unit shifts", "Turnos por unidad"),
    ("RW-Ctl-tbToolBar11BURA", "Business unit routing and shifts", "Rutas y turnos por unidad"),
    ("RW-Ctl-tbToolBar11BUQA", "Business unit quota areas", "Áreas de cuota por unidad"),
    ("RW-Ctl-tbToolBar11BUQG", "Business unit quota groups", "Grupos de cuota por unidad"),
    ("RW-Ctl-tbToolBar11BUQS", "Business unit quota sources", "Orígenes de cuota por unidad"),
    ("RW-Ctl-tbToolBar11BUPA", "Business unit plant areas", "Áreas de planta por unidad"),
    ("RW-Ctl-tbToolBar11BUMA", "Business unit market areas", "Áreas de mercado por unidad"),
    ("RW-Ctl-tbToolBar11UserSched", "Technician shifts", "Turnos de técnicos"),
    ("RW-Ctl-tbToolBar11UserRout", "Technician routing and shifts", "Rutas y turnos de técnicos"),
    ("RW-Ctl-tbToolBar11UserPlant", "Technician plant areas", "Áreas de planta de técnicos"),
    ("RW-Ctl-tbToolBar11UserMarket", "Technician market areas", "Áreas de mercado de técnicos"),
    ("mnuPTO1", "Time-off policy", "Política de ausencias"), ("mnuPTO2", "Time-off requests", "Solicitudes de ausencia"),
    ("Status-GetMasterData", "Loading Data...", "Cargando datos..."),
    ("Status-PutMasterData", "Updating Data...", "Actualizando datos..."),
    ("Status-Profiles", "Loading Profiles...", "Cargando perfiles..."),
    ("Status-Privileges", "Checking Privileges...", "Comprobando privilegios..."),
    ("Status-Done", "Done", "Listo"),
    ("msg-Timeout", "Session TimedOut", "La sesión ha caducado"),
    ("msg-SetPrivileges", "Contact Admin for Privileges", "Consulte al administrador sus privilegios"),
    ("msg-SaveOnExit", "Do you want to save changes to Marrowby?", "¿Desea guardar los cambios?"),
    # The definitions editor.
    ("frmDetails-Captions", "Shift Definitions", "Definiciones de turnos"),
    ("frmDetails-fraBreakTypes", "Break Types", "Tipos de pausa"), ("frmDetails-fraBreaks", "Breaks", "Pausas"),
    ("frmDetails-fraDShifts", "Daily Shifts", "Turnos diarios"),
    ("frmDetails-fraWShifts", "Weekly Shifts", "Turnos semanales"),
    ("frmDetails-fraSPatterns", "Shift Patterns", "Rotaciones"), ("ListOf", "List Of", "Lista de"),
    ("New", "New", "Nuevo"), ("Close", "Close", "Cerrar"), ("Delete", "Delete", "Eliminar"),
    ("Add", "Add", "Añadir"), ("Update", "Update", "Actualizar"), ("RequiredField", "Required Field", "Obligatorio"),
    ("24Hour", "24Hour Format", "Formato 24 horas"),
    ("frmDetails-BreakTypeCode", "Break Type Code", "Código del tipo"),
    ("frmDetails-BreakTypeDesc", "Break Type Description", "Descripción del tipo"),
    ("frmDetails-PTORelated", "PTO Related", "Ausencia"), ("frmDetails-BreakType", "Break Type", "Tipo de pausa"),
    ("frmDetails-BreakCode", "Break Code", "Código de pausa"),
    ("frmDetails-BreakDesc", "Break Description", "Descripción de la pausa"),
    ("frmDetails-BreakDuration", "Break Duration", "Duración"), ("frmDetails-BreakStart", "Break Start", "Inicio"),
    ("frmDetails-BreakVariance", "Break Variance", "Margen"),
    ("frmDetails-ShiftCode", "Shift Code", "Código de turno"),
    ("frmDetails-ShiftDesc", "Shift Description", "Descripción del turno"),
    ("frmDetails-ShiftStart", "Shift Start Time", "Hora de inicio"), ("frmDetails-ShiftEnd", "Shift Stop Time", "Hora de fin"),
    ("frmDetails-NotAtWork", "Not Routable", "Fuera de ruta"), ("frmDetails-lstBreaks", "List of Breaks", "Pausas"),
    ("frmDetails-lstRole", "Role", "Función"),
    ("frmDetails-WeekCode", "Weekly Shift Code", "Código semanal"),
    ("frmDetails-WeekDesc", "Shift Description", "Descripción"),
    ("frmDetails-ShiftSun", "Sunday Shift", "Domingo"), ("frmDetails-ShiftMon", "Monday Shift", "Lunes"),
    ("frmDetails-ShiftTue", "Tuesday Shift", "Martes"), ("frmDetails-ShiftWed", "Wednesday Shift", "Miércoles"),
    ("frmDetails-ShiftThu", "Thursday Shift", "Jueves"), ("frmDetails-ShiftFri", "Friday Shift", "Viernes"),
    ("frmDetails-ShiftSat", "Saturday Shift", "Sábado"),
    ("frmDetails-PatternCode", "Pattern Code", "Código de rotación"),
    ("frmDetails-PatternDesc", "Pattern Description", "Descripción de la rotación"),
    ("frmDetails-WeeklyShifts", "Weekly Shifts", "Turnos semanales"),
    ("frmDetails-WeeklyShiftsApplied", "Weekly Shifts Applied", "Semanas de la rotación"),
    ("frmDetails-TTip-Add", "Add", "Añadir"), ("frmDetails-TTip-Remove", "Remove", "Quitar"),
    ("frmDetails-TTip-AddAll", "Add All", "Añadir todo"), ("frmDetails-TTip-RemoveAll", "Remove All", "Quitar todo"),
    ("frmDetails-TTip-MoveUp", "Move Up", "Subir"), ("frmDetails-TTip-MoveDown", "Move Down", "Bajar"),
    ("msg-SaveChanges", "Would you like to save recent changes?", "¿Desea guardar los cambios recientes?"),
    ("Stop", "Stop", "Detener"), ("Done", "Done", "Listo"),
    ("From", "from", "desde"), ("To", "to", "hasta"),
    ("frmReport-Caption", "Capacity Report Selection", "Selección del informe de capacidad"),
    ("frmReport-lstTechs0", "Business Units", "Unidades de negocio"),
    ("frmReport-lstTechs1", "Capacity Areas", "Áreas de capacidad"),
    ("frmReport-lstTechs2", "Time Slots", "Franjas horarias"),
    ("frmReport-lstTechs3", "Capacity Groups", "Grupos de capacidad"),
    ("frmReport-lstTechs4", "Capacity Slots", "Orígenes de capacidad"),
    ("frmReport-GroupBy", "Group by", "Agrupar por"), ("frmReport-ReportBy", "Report by", "Informar por"),
    ("frmRptOut-Caption", "Capacity Report", "Informe de capacidad"),
    ("frmRptOut-Msg-Wait", "Please wait...", "Espere, por favor..."),
    ("frmRptOut-Title", "Capacity Utilization Summary Report", "Resumen de uso de la capacidad"),
    ("frmRptOut-btnText", "Text", "Texto"), ("frmRptOut-btnGraph", "Graph", "Gráfico"),
    ("frmRptOut-ReportPrinted", "Report Printed ", "Informe impreso "),
    ("frmRptOut-GroupBy", "Group by", "Agrupar por"),
    ("frmRptOut-optBU", "Business Unit", "Unidad de negocio"), ("frmRptOut-optQA", "Capacity Area", "Área de capacidad"),
    ("frmRptOut-hDate", "Date", "Fecha"), ("frmRptOut-hBU", "Business Unit", "Unidad de negocio"),
    ("frmRptOut-hQA", "Capacity Area", "Área de capacidad"), ("frmRptOut-hQCode", "Capacity Code", "Código"),
    ("frmRptOut-hMins", "PlanMins", "Min. plan"), ("frmRptOut-hMinsBar", "Share", "Proporción"), ("frmRptOut-PlanMins", "Planned Minutes", "Minutos planificados"),
    ("frmRptOut-hTSlot", "Time Slot", "Franja"), ("frmRptOut-hTSTime", "Time", "Hora"),
    ("frmRptOut-SumbyTSlot", " Summary by Time Slot ", " Resumen por franja "),
    ("frmRptOut-ForSumforBU", " for Business Unit ", " de la unidad de negocio "),
    ("frmRptOut-ForSumforCapArea", " for Capacity Area ", " del área de capacidad "),
    ("frmRptOut-SumbyCapCode", " Summary by Capacity Code ", " Resumen por código "),
    ("msg-RecordCanNotBeDisplayed", "Record can not be displayed.", "No se puede mostrar el registro."),
    ("msg-CantDelete", "Can't delete", "No se puede borrar"), ("msg-UsedBy", "Used By", "Usado por"),
    ("frmDetails-Code", "Code", "Código"), ("frmDetails-Desc", "Description", "Descripción"),
    ("frmDetails-Time", "Travel", "Viaje"),
    ("frmDetails-MACodelist", "Code", "Código"), ("frmDetails-MADesclist", "Description", "Descripción"),
]

profile_tables = [
    ("RWFilterServer", ["UserUID", "buid", "role", "key1", "key2", "ScheduledDate", "SelectMode", "SelectMember"],
     [["2001", "1|NHB|NHL|NMK", "0", "0", "0", "0", "0", "0"]]),
    ("RWFilter", ["UserUID", "FilterBUID", "FilterRole", "FilterKey1", "FilterKey2"], [["2001", "", "", "", ""]]),
    ("GantSchedConfig", ["UserUID", "ShowTips", "RowHeight", "DayWidth"], [["2001", "1", "20", "120"]]),
    # The capacity report's last choice: both areas, every slot, group and source, the week
    # from yesterday on, by capacity area and capacity groups.
    ("RWReportFilter", ["ReportBUID", "QuotaArea", "TimeSlot", "QuotaGroup", "QuotaSource", "StartDate", "EndDate",
                        "SelectGroupBy", "SelectReportBy"], [["1", "1|QN|QS", "1", "1", "1", "-1", "5", "2", "1"]]),
]
profiles = ("<WebProfiles>\n  <WebProfile>\n    <ProfileID>Default</ProfileID>\n%s\n  </WebProfile>\n</WebProfiles>"
            % web_data(profile_tables, "    "))

os.makedirs(OUT, exist_ok=True)
save("GetSessionInfo.xml", session)
# The same scheduler holding only the view codes (GetSessionInfo-ViewOnly.xml).
save("GetSessionInfo-ViewOnly.xml", session.replace(PRIVILEGES, "SCV|SSV|SQV|SRV|SPV|SMV|SKV|PTOV"))
save("GetTranslationTable-EN.xml", web_table("TranslationTable", ["PhraseCode", "PhraseText"], [[c, e] for c, e, _ in PHRASES]))
save("GetTranslationTable-ES.xml", web_table("TranslationTable", ["PhraseCode", "PhraseText"], [[c, s] for c, _, s in PHRASES]))
save("GetProfiles.xml", profiles)
save("GetMasterData.xml", web_data(master))
save("GetTimeOut.xml", web_table("TimeOut", ["TimeOut"], [["30"]]))
# --- the definitions editor: a routing model applied ---------------------------------------------
# RM2, the model with three code rows, gets a new description and is applied (the saved
# notice answered OK): its model row and its three code rows are written again; the editor
# is pictured, closed, and the change committed.
ROUTING_MODEL_APPLY = [
    "# The routing model with three code rows: its description changed and applied, pictured,",
    "# the editor closed and the change committed.",
    "click button ViewDetails",
    "msgbox 1",
    "when FrmDefinitions",
    "  tab TabSched 2",
    "  click entry lstTableData(2) RM2",
    "  click txtRoutAreaModels(2)",
    "  retype Routing model 2, three areas",
    "  click cmdApply(2)",
    "  picture definitions-routing-model-applied",
    "  click cmdClose(2)",
    "click button Commit",
]
# --- end of the routing model block ----------------------------------------------------------------

save("actions.txt", "\n".join([
    "# What the scheduler does: the clock stands at 08:30 on 18 March 2025; the calendar",
    "# selection dialog opens on the remembered choice (technicians, shifts, the North",
    "# districts), is pictured, then the scheduler takes the routing view and presses OK.",
    "# The week's calendar is pictured in the routing, plant and market views and by unit,",
    "# and the scheduler ends on the shifts.",
    "clock 2025-03-18 08:30",
    "when frmFilter",
    "  picture selection",
    "  option optSelection(2)",
    "  click cmdOK",
    "start",
    "picture calendar-routing",
    "menu MemberUser vUserPlant",
    "picture calendar-plant",
    "menu MemberUser vUserMarket",
    "picture calendar-market",
    "menu MemberBU vBUSched",
    "picture calendar-units",
    "menu MemberUser vUserSched",
    "# Then the technicians' shift view, and the shift definitions: each tab pictured; the",
    "# evening shift chosen, its name edited, the early shift chosen and the edit not saved;",
    "# a late shift created, the unused break type deleted, the early shift (in a weekly shift",
    "# and a unit's exception) refused; then the changes committed.",
    "click button MemberUser",
    "click button ViewDetails",
    "msgbox 7",
    "msgbox 6",
    "msgbox 1",
    "msgbox 1",
    "msgbox 1",
    "msgbox 1",
    "msgbox 1",
    "when FrmDefinitions",
    "  picture definitions-break-types",
    "  tab TabSched 2",
    "  picture definitions-breaks",
    "  tab TabSched 3",
    "  click entry lstTableData(3) E1",
    "  click txtShifts(2)",
    "  retype Evening 14-22 (edited)",
    "  click entry lstTableData(3) D7",
    "  picture definitions-shifts",
    "  tab TabSched 4",
    "  picture definitions-weekly-shifts",
    "  tab TabSched 5",
    "  picture definitions-shift-patterns",
    "  tab TabSched 3",
    "  click cmdNew(3)",
    "  click txtShifts(1)",
    "  retype L9",
    "  click txtShifts(2)",
    "  retype Late 12-20",
    "  click cmdApply(3)",
    "  picture definitions-shift-created",
    "  tab TabSched 1",
    "  click entry lstTableData(1) SAF",
    "  click cmdDelete(1)",
    "  picture definitions-break-type-deleted",
    "  tab TabSched 3",
    "  click entry lstTableData(3) D7",
    "  click cmdDelete(3)",
    "  click cmdClose(3)",
    "click button Commit",
    "# Then the routing areas of the technicians: the models tab pictured with RM1's codes.",
    "menu MemberUser vUserRout",
    "click button ViewDetails",
    "when FrmDefinitions",
    "  tab TabSched 2",
    "  click entry lstTableData(2) RM1",
    "  picture definitions-routing-models",
    "  click cmdClose(2)",
] + ROUTING_MODEL_APPLY + [
    "# The plant areas: the tree four levels deep, the market node chosen in the list.",
    "menu MemberUser vUserPlant",
    "click button ViewDetails",
    "when FrmDefinitions",
    "  tab TabSched 2",
    "  click entry lstTableData(2) PMK",
    "  picture definitions-plant-areas",
    "  click cmdClose(2)",
    "# The business units' quota areas: the forty-code model's bars scrolled; the forty-one-code",
    "# model refused (its message answered OK).",
    "menu MemberBU vBUQA",
    "click button ViewDetails",
    "msgbox 1",
    "when FrmDefinitions",
    "  click entry lstTableData(1) QAM40",
    "  scroll picRptVScroll 200",
    "  picture definitions-quota-models",
    "  click entry lstTableData(1) QAM41",
    "  click cmdClose(1)",
    "menu MemberUser vUserSched",
    "# The assignment editor: the first technician's Tuesday in the shift view, then the North",
    "# Region's Tuesday in the quota-area view, each pictured and closed.",
    "dblclick pixel picSched 360 15",
    "when FrmShift",
    "  picture editor-shifts",
    "  click cmdClose(1)",
    "menu MemberBU vBUQA",
    "dblclick pixel picSched 360 50",
    "when FrmShift",
    "  picture editor-quota",
    "  click cmdClose(1)",
    "menu MemberUser vUserSched",
    "",
    *assignment_editor_steps(),
    *item_dialog_steps(),
    "# The client filter: the scheduler keeps the senior technicians, installers and crew leads,",
    "# then goes to one of them; the dialogs and the narrowed calendar are pictured.",
    "click button Filter",
    "when frmFilterClient",
    "  pick lstTechs(1) SENR INST LEAD",
    "  picture client-filter",
    "  click cmdOK",
    "picture calendar-filtered",
    "click button GotoTech",
    "when frmGotoTech",
    "  click cmbTechs",
    "  retype zzijlstra (Zora Zijlstra)",
    "  picture goto",
    "  click cmdOK",
    "picture calendar-goto",
    "",
    "# The capacity report: the scheduler opens it from the toolbar, takes the remembered areas",
    "# and the week from 17 March, and presses OK; the report runs a second later and is shown by",
    "# business unit, as a graph, printed and partly copied; then both windows are closed.",
    "click button Report",
    "when frmReport",
    "  date MyCal 2025-03-17 2025-03-23",
    "  picture report-selection",
    "  click cmdSubmit",
    "  click cmdClose",
    "when frmRptOut",
    "  wait 1000",
    "  option optGroup(1)",
    "  picture report-text",
    "  click cmdGraph",
    "  picture report-graph",
    "  click cmdGraph",
    "  printto report.pdf",
    "  click cmdPrint",
    "  click lvData",
    "  click mnuCopy",
    "  clipboard report-copy.txt",
    "  click cmdClose",
    "when PrintDialogForm",
    "  click cmdOK",
    "# The time-off policies: the window pictured on the first unit, saved (the question",
    "# answered Yes, the confirmation OK), closed.",
    "menu PTO PTOPolicy",
    "msgbox 6",
    "msgbox 1",
    "when frmPTOPolicy",
    "  picture pto-policy",
    "  click cmdSave",
    "  click cmdClose",
    "# The time-off requests: a requested one validated and pictured, approved with a comment",
    "# (the confirmation, or the override question, answered Yes), pictured, and committed.",
    "menu PTO PTORequest",
    "msgbox 6",
    "msgbox 6",
    "when frmUserPTO",
    "  pick lvPTO 1026,2025-03-03,09:10",
    "  click cmdValidate(0)",
    "  picture pto-requests",
    "  click txtComments",
    "  retype Family visit",
    "  click cmdProcessPTO",
    "  picture pto-decided",
    "  click cmdCommitAll",
]))
