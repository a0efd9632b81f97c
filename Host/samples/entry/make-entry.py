#!/usr/bin/env python3
"""Writes the entry control's sample answers (qorhost entry Host/samples/entry).

Deterministic: run it again after a change and commit what it writes. The names, addresses
and numbers are invented (the fictional Velden Cable of Port Velden, as in ../day).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from webtable import web_table  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def table(name, head, rows, indent='  '):
    return web_table(name, head, rows, indent)


def message(name, tables, values=''):
    body = '\n'.join(table(n, h, r, '    ') for n, h, r in tables)
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<WebMessage wmName="{name}" wmVersion="1"{values}>\n'
            f'  <WebData>\n{body}\n  </WebData>\n</WebMessage>\n')


def write(name, text):
    with open(os.path.join(HERE, name), 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)


# --- master data -------------------------------------------------------------------------
JOB_TYPES = [('INS', 'Installation', '1'), ('REP', 'Repair', '1'), ('UPG', 'Upgrade', '1'),
             ('DRP', 'Drop replacement', '1'), ('SRV', 'Service call', '1'), ('AUD', 'Audit', '0'),
             ('DIS', 'Disconnect', ' 1'), ('MNT', 'Plant maintenance', '1'), ('OUT', 'Outage', '1'),
             ('TST', 'Line test', '')]
JOB_CLASSES = [('RES', 'Residential', '1'), ('COM', 'Commercial', '1'), ('PLT', 'Plant', '1'),
               ('MDU', 'Multi-dwelling unit', '1'), ('INT', 'Internal', '0')]
PA_TYPES = [('NODE', 'Fibre node'), ('AMP', 'Amplifier'), ('HUB', 'Hub site'), ('CAB', 'Street cabinet'),
            ('POLE', 'Pole line')]
STREETS = ['Harbour Road', 'Millbrook Lane', 'Quarry Street', 'Ferry Walk', 'Beacon Hill', 'Saltmarsh Way',
           'Gull Point', 'Tannery Row', 'Chapel Close', 'Lantern Quay']
ROUTING = [('N1', 'North Harbour'), ('N2', 'Millbrook'), ('S1', 'South Quay'), ('S2', 'Saltmarsh'),
           ('E1', 'Beacon East'), ('W1', 'Westfield')]
USERS = [('aokafor', 'Amara', 'Okafor'), ('bhalvorsen', 'Bjorn', 'Halvorsen'), ('cmendes', 'Carla', 'Mendes'),
         ('dnakamura', 'Daiki', 'Nakamura'), ('eobrien', 'Eileen', "O'Brien"), ('fsantos', 'Filipe', 'Santos'),
         ('gkowalski', 'Greta', 'Kowalski'), ('hadeyemi', 'Hassan', 'Adeyemi'), ('ilindqvist', 'Ingrid', 'Lindqvist'),
         ('jmorales', 'Javier', 'Morales'), ('kbrandt', 'Karin', 'Brandt'), ('lchen', 'Li', 'Chen')]

# The plant-area tree: "#" heads it, the first five areas stand below it and every further
# five one level lower (four levels); the drops have no work site and take no children.
PA_TYPE_ROWS = [('HE', 'Head end', '1'), ('ND', 'Network node', '1')] + [t + ('1',) for t in PA_TYPES] + [
    ('DROP', 'Customer drop', '0')]
plant_areas, work_sites = [('#', 'Port Velden plant', '#', 'HE')], []
for i in range(20):
    t = PA_TYPES[i % len(PA_TYPES)]
    code = f'{t[0]}-{101 + i}'
    desc = f'{t[1]} {STREETS[i % 10].split()[0]} {i + 1}'
    ra = ROUTING[i % len(ROUTING)]
    plant_areas.append((code, desc, '#' if i < 5 else f'{PA_TYPES[(i - 5) % 5][0]}-{101 + (i - 5)}', t[0]))
    lat = f'{41.55 + i * 0.004:.4f}'
    lon = f'{-70.48 + i * 0.006:.4f}'
    work_sites.append((code, desc, t[0], f'Gate by the {STREETS[(i + 3) % 10].split()[0].lower()} side',
                       f'{10 + i * 7} {STREETS[i % 10]}', ra[0], ra[1], 'Port Velden', 'MA',
                       f'{40712 + i % 6:05d}', lon, lat, f'Key box {i + 1}', '', '', ''))

plant_areas += [('DROP-301', 'Drop Harbour 301', 'AMP-112', 'DROP'), ('DROP-302', 'Drop Quarry 302', 'CAB-119', 'DROP'),
                ('DROP-303', 'Drop Ferry 303', 'HUB-103', 'DROP')]

REGIONAL_HEAD = ['Languagecode', 'DateFormat', 'TimeFormat', 'DecimalSeparator', 'GroupSeparator',
                 'CurrencySymbol', 'DecimalDigits', 'DigitsPerGroup', 'LeadingZero', 'SpeedInKMS']
MASTER = [
    ('JobType', ['JobType', 'JobTypeDesc', 'DisplayInAshgrove'], JOB_TYPES),
    ('JobClass', ['JobClass', 'JobClassDesc', 'DisplayInAshgrove'], JOB_CLASSES),
    ('PlantAreaType', ['Code', 'Desc', 'AllowChildren'], PA_TYPE_ROWS),
    ('PlantArea', ['Code', 'Desc', 'Predecessor', 'PlantAreaType'], plant_areas),
    ('WorkSite', ['PlantArea', 'PlantAreaDesc', 'PlantAreaType', 'Directions', 'StreetAddress', 'RoutingAreaCode',
                  'RoutingAreaCodeDesc', 'City', 'State', 'Zip', 'Longitude', 'Latitude', 'WorkSiteInfo1',
                  'WorkSiteInfo2', 'WorkSiteInfo3', 'WorkSiteInfo4'], work_sites),
    ('RoutingArea', ['Code', 'Desc'], ROUTING),
    # Two accounts are not active on 17 December 2026: one ended in November, one starts in
    # January; the record dialogs offer neither.
    ('User', ['LoginID', 'FirstName', 'LastName', 'UserUID', 'BUID', 'ActivationDate', 'DeActivationDate'],
     [(u[0], u[1], u[2], 10400 + i, 'PVN', '2027-01-15' if u[0] == 'jmorales' else '2020-03-01',
       '2026-11-30' if u[0] == 'kbrandt' else '') for i, u in enumerate(USERS)]),
    ('RegionalFormats', REGIONAL_HEAD,
     [('EN', 'MM/dd/yyyy', 'hh:mm AM/PM', '.', ',', '$', '2', '3', 'True', 'False'),
      ('SP', 'dd/MM/yyyy', 'HH:mm', ',', '.', '€', '2', '3', 'True', 'True')]),
    ('TimeSlot', ['Code', 'TimeSlotStart', 'TimeSlotEnd'], [('AM', '08:00', '12:00'), ('PM', '12:00', '17:00'),
                                                   ('EV', '17:00', '20:00')]),
    ('WorkOrderKey1', ['Code', 'Desc'], [('T1', 'Tier 1'), ('T2', 'Tier 2')]),
    ('WorkOrderKey2', ['Code', 'Desc'], [('VAN', 'Van crew'), ('BKT', 'Bucket truck')]),
    ('Status', ['Code', 'Desc'], [('OPEN', 'Open'), ('HOLD', 'On hold')]),
    # Rows per job type and class: a task code offered to an installation takes the text of
    # its best-fitting row (type 2, class 1); an empty type or class fits any.
    ('ProcessingCode', ['ProcessingCode', 'ProcessingCodeDesc', 'ProcessingType', 'JobType', 'JobClass',
                        'ActivationDate', 'DeactivationDate'],
     [('T120', 'Replace drop cable', 'T', '', '', '2024-01-01', '9999-01-01'),
      ('T100', 'Splice drop (any class)', 'T', 'INS', '', '2024-01-01', '9999-01-01'),
      ('T100', 'Splice drop', 'T', 'INS', 'RES', '2024-01-01', '9999-01-01'),
      ('T100', 'Splice', 'T', '', '', '2024-01-01', '9999-01-01'),
      ('T110', 'Mount tap', 'T', 'INS', 'RES', '2024-01-01', '9999-01-01'),
      ('T110', 'Mount tap (second row)', 'T', 'INS', 'RES', '2024-01-01', '9999-01-01'),
      ('T130', 'Retired ground block', 'T', 'INS', 'RES', '2024-01-01', '2026-06-30'),
      ('T140', 'Fibre drop', 'T', 'INS', 'RES', '2027-02-01', '9999-01-01'),
      ('T200', 'Sweep amplifier', 'T', 'MNT', 'PLT', '2024-01-01', '9999-01-01'),
      ('P100', 'No signal', 'P', 'REP', 'RES', '2024-01-01', '9999-01-01'),
      ('P110', 'Noisy picture', 'P', 'REP', 'RES', '2024-01-01', '9999-01-01'),
      ('S100', 'Replaced connector', 'S', 'REP', 'RES', '2024-01-01', '9999-01-01')]),
]
write('MasterData.xml', message('AGVMDResponse', MASTER))

# --- translations ------------------------------------------------------------------------
PHRASES = [
    ('NewWorkOrder', 'New Work Order', 'Nueva orden de trabajo'),
    ('EditWorkOrder', 'Edit Work Order', 'Editar orden de trabajo'),
    ('ViewOutageWO', 'View Outage Work Order', 'Ver orden de corte'),
    ('WorkSiteInformation', 'Work Site Information', 'Lugar de trabajo'),
    ('WorkOrderInformation', 'Work Order Information', 'Orden de trabajo'),
    ('AdditionalInformation', 'Additional Information', 'Informacion adicional'),
    ('PersistWS', 'Persist WS', 'Lugar fijo'), ('FindWS', 'Find WS', 'Buscar lugar'),
    ('PlantAreaType', 'Plant Area Type', 'Tipo de area'), ('WorkSite', 'Work Site', 'Lugar'),
    ('RoutingArea', 'Routing Area', 'Zona de ruta'), ('Address', 'Address', 'Direccion'),
    ('City', 'City', 'Ciudad'), ('State', 'State', 'Estado'), ('Zip', 'Zip', 'C.P.'),
    ('Latitude', 'Latitude', 'Latitud'), ('Longitude', 'Longitude', 'Longitud'),
    ('Directions', 'Directions', 'Indicaciones'),
    ('Info1', 'Info 1', 'Info 1'), ('Info2', 'Info 2', 'Info 2'), ('Info3', 'Info 3', 'Info 3'),
    ('Info4', 'Info 4', 'Info 4'),
    ('JobType', 'Job Type', 'Tipo de trabajo'), ('JobClass', 'Job Class', 'Clase de trabajo'),
    ('TechFound', 'Tech Found', 'Tecnico'), ('RelatedWO', 'Related WO', 'OT relacionadas'),
    ('DueDateTime', 'Due Date', 'Vencimiento'), ('WhenReported', 'When Reported', 'Reportado'),
    ('WhenChecked', 'When Checked', 'Revisado'), ('ScheduleDate', 'Schedule Date', 'Programada'),
    ('JobPoints', 'Job Points', 'Puntos'), ('JobDurationMinutes', 'Job Duration in Minutes', 'Duracion en minutos'),
    ('Add', 'Add', 'Agregar'), ('Edit', 'Edit', 'Editar'), ('Delete', 'Delete', 'Borrar'),
    ('Reset', 'Reset', 'Restablecer'), ('Add/Edit', 'Add/Edit', 'Agregar/Editar'), ('Submit', 'Submit', 'Enviar'),
    ('Refresh', 'Refresh Master Data', 'Actualizar datos'), ('Details', 'Details', 'Detalles'),
    ('Reload', 'Reset Work Order', 'Restablecer orden'), ('SearchWO', 'Search Work Order', 'Buscar orden'),
    ('Help', 'About Ashgrove', 'Acerca de Ashgrove'),
    ('WorkOrderGrid', 'Work Order', 'Orden'), ('CommentList', 'Comments', 'Comentarios'),
    ('TaskList', 'Tasks', 'Tareas'), ('ProblemList', 'Problems', 'Problemas'),
    ('Field', 'Field', 'Campo'), ('Value', 'Value', 'Valor'),
    ('Priority', 'Priority', 'Prioridad'), ('TimeSlotCode', 'Time Slot', 'Franja'),
    ('Key1', 'Tier', 'Nivel'), ('Key2', 'Crew', 'Cuadrilla'), ('FSRLoginID', 'Technician', 'Tecnico'),
    ('EstDuration', 'Estimated Minutes', 'Minutos estimados'),
    ('CommentDateTime', 'When', 'Cuando'), ('CommentBy', 'By', 'Por'), ('CommentText', 'Comment', 'Comentario'),
    ('Status', 'Status', 'Estado'), ('OK', 'OK', 'Aceptar'), ('InvalidData', 'Every field needs a value',
                                                              'Todos los campos necesitan un valor'),
    ('DuplicateRecord', 'That record exists already', 'Ese registro ya existe'),
    ('CommentAdd', 'New Comment', 'Nuevo comentario'), ('CommentEdit', 'Comment', 'Comentario'),
    ('TaskAdd', 'New Task', 'Nueva tarea'),
    ('Code', 'Code', 'Codigo'), ('Description', 'Description', 'Descripcion'), ('Action', 'Action', 'Accion'),
    ('ConfirmDeletion', 'Delete the selected items?', 'Borrar los elementos seleccionados?'),
    ('frmError-Caption', 'An Error Has Occurred', 'Ha ocurrido un error'),
    ('MasterDataNoChange', 'The master data has not changed', 'Los datos maestros no han cambiado'),
    ('Version', 'Version', 'Version'), ('Required', 'required', 'obligatorio'), ('Invalid', 'Invalid', 'No valido'),
    ('ZipLongLat', 'Zip or Latitude and Longitude', 'C.P. o latitud y longitud'), ('DueDate', 'Due Date', 'Vencimiento'),
    ('JobDuration', 'Job Duration', 'Duracion'), ('Submitted', 'submitted', 'enviada'), ('Ashgrove', 'Ashgrove', 'Ashgrove'),
    ('WOSearch', 'Work Order Search', 'Buscar ordenes'), ('WorkOrder', 'Work Order', 'Orden'),
    ('FromDueDate', 'From Due Date', 'Vence desde'), ('ToDueDate', 'To Due Date', 'Vence hasta'),
    ('Search', 'Search', 'Buscar'), ('Clear', 'Clear', 'Limpiar'), ('EditWO', 'Edit WO', 'Editar OT'),
    ('ViewWO', 'View WO', 'Ver OT'), ('Close', 'Close', 'Cerrar'), ('TotalWO', 'Work orders found:', 'Ordenes encontradas:'),
    ('EnterSelection', 'Enter a work order, a due date or a filter', 'Indique una orden, una fecha o un filtro'),
    ('InvalidDateRange', 'Invalid due-date range', 'Rango de fechas no valido'),
    # The work-site editor and the chooser.
    ('WorkSiteDetails', 'Work Site Details', 'Datos del lugar'),
    ('PlantAreaDetails', 'Plant Area Details', 'Datos del area'),
    ('PlantAreaTypeDetails', 'Plant Area Type Details', 'Datos del tipo de area'),
    ('PlantArea', 'Plant Area', 'Area'), ('Predecessor', 'Predecessor', 'Predecesor'), ('Type', 'Type', 'Tipo'),
    ('AllowChildren', 'Allow Children', 'Admite hijos'), ('Allow Children', 'Allow Children', 'Admite hijos'),
    ('Created', 'Created', 'Creado'), ('RoutingAreaCode', 'Routing Area', 'Zona de ruta'),
    ('RequiredValue', '* Required Value', '* Valor obligatorio'), ('New', 'New', 'Nuevo'), ('Save', 'Save', 'Guardar'),
    ('WorkSiteList', 'Work Sites', 'Lugares'), ('PlantAreaList', 'Plant Areas', 'Areas'),
    ('PlantAreaTypeList', 'Plant Area Types', 'Tipos de area'),
    ('SelectWS', 'Select Work Site', 'Elegir lugar'), ('Select', 'Select', 'Elegir'),
    ('AddPA', 'Add Plant Area', 'Agregar area'), ('DeletePA', 'Delete Plant Area', 'Borrar area'),
    ('ConfirmDelete', 'Confirm Delete', 'Confirmar borrado'), ('ConfirmAdd', 'Confirm Add', 'Confirmar alta'),
    ('ConfirmUpdate', 'Confirm Update', 'Confirmar cambio'),
    ('ConfirmChanges', 'Save the changes first?', 'Guardar los cambios antes?'),
    ('NoChange', 'Nothing has changed', 'No hay cambios'),
    ('msg-RecordSubmitted', 'Record has been submitted', 'Registro enviado'),
    ('msg-RecordDeleted', 'Record has been deleted', 'Registro borrado'),
    ('err-MissingRequired', 'A required value is missing', 'Falta un valor obligatorio'),
    ('err-ReferenceExists', 'Still in use: cannot delete', 'En uso: no se puede borrar'),
    ('err-SystemCreated', 'Created by the system: cannot delete', 'Creado por el sistema: no se puede borrar'),
    ('err-InvalidPredecessor', 'Invalid predecessor', 'Predecesor no valido'),
    ('err-DuplicateValues', 'That code exists already', 'Ese codigo ya existe'),
]
for lang, col in (('EN', 1), ('SP', 2)):
    rows = [(p[0], p[col]) for p in PHRASES]
    write(f'Translation-{lang}.xml', '<?xml version="1.0" encoding="UTF-8"?>\n' +
          table('TranslationTable', ['PhraseCode', 'PhraseText'], rows, '') + '\n')

# --- the screen configuration -------------------------------------------------------------
def fld(fid, ftype='TEXT', width=20, editable='1', required='0', md=None, where=None):
    x = (f'      <Field><FieldID>{fid}</FieldID><FieldType>{ftype}</FieldType><FieldWidth>{width}</FieldWidth>'
         f'<FieldEditable>{editable}</FieldEditable><FieldRequired>{required}</FieldRequired>')
    if md:
        cols = ''.join(f'<MDColumn><MDColumnID>{m}</MDColumnID><DBColumnID>{d}</DBColumnID></MDColumn>'
                       for m, d in md[1])
        w = ''
        if where:
            w = (f'<MDWhereClause><MDWhereField>{where[0]}</MDWhereField><MDWhereValue>{where[1]}</MDWhereValue>'
                 '</MDWhereClause>')
        x += f'<MDTable><MDTableID>{md[0]}</MDTableID><MDDisplayColumns>{cols}</MDDisplayColumns>{w}</MDTable>'
    return x + '</Field>'


def screen(name, tbl, stype, fields, keys=()):
    k = ''
    if keys:
        k = '\n    <KeyFields>' + ''.join(f'<FieldID>{f}</FieldID>' for f in keys) + '</KeyFields>'
    return (f'  <Screen>\n    <ScreenName>{name}</ScreenName><ScreenTable>{tbl}</ScreenTable>'
            f'<ScreenType>{stype}</ScreenType>\n    <Fields>\n' + '\n'.join(fields) + f'\n    </Fields>{k}\n  </Screen>')


comment_fields = [fld('CommentDateTime', width=16, editable='0'), fld('CommentBy', width=20, editable='0'),
                  fld('CommentText', width=250, required='1')]
task_fields = [fld('Code', 'TABLE', 10, '1', '1', ('ProcessingCode', [('Code', 'Code'), ('Desc', 'Description')])),
               fld('Description', width=60, editable='0'), fld('Action', width=1, editable='0')]
# The dialogs: a date typed (16 characters), the author picked from the active users of the
# business unit, the text in a tall box, the status shown but never written; a changed
# comment keeps its date. A task is a processing code of type T and an action letter.
by_user = fld('CommentBy', 'TABLE', 20, '1', '1', ('User', [('LoginID', 'CommentBy')]), ('BUID', 'PVN'))
status = fld('Status', 'TABLE', 4, '1', '0', ('Status', [('Code', 'Status'), ('Desc', 'StatusDesc')]))
comment_add = [fld('CommentDateTime', width=16, required='1'), by_user, fld('CommentText', width=250, required='1'),
               status]
comment_edit = [fld('CommentDateTime', width=16, editable='0'), by_user, fld('CommentText', width=250, required='1'),
                status]
task_add = [fld('Code', 'TABLE', 10, '1', '1', ('ProcessingCode', [('Code', 'Code'), ('Desc', 'Description')]),
                ('', 'T')),
            fld('Action', width=1, required='1')]
screens = [
    screen('WorkOrderGrid', 'WorkOrder', 'Tab',
           [fld('Priority', width=2), fld('TimeSlotCode', 'TABLE', 2, md=('TimeSlot', [('Code', 'TimeSlotCode')])),
            fld('Key1', 'TABLE', 4, md=('WorkOrderKey1', [('Code', 'Key1')])),
            fld('Key2', 'TABLE', 4, md=('WorkOrderKey2', [('Code', 'Key2')])),
            fld('FSRLoginID', 'TABLE', 20, md=('User', [('LoginID', 'FSRLoginID')]), where=('BUID', 'PVN')),
            fld('EstDuration', width=4)]),
    screen('CommentList', 'WorkComment', 'TabList', comment_fields),
    screen('CommentAdd', 'WorkComment', 'Dlg', comment_add, ('CommentDateTime',)),
    screen('CommentEdit', 'WorkComment', 'Dlg', comment_edit, ('CommentDateTime',)),
    screen('TaskList', 'Tasks', 'TabList', task_fields),
    screen('TaskAdd', 'Tasks', 'Dlg', task_add, ('Code',)),
]
write('ScreenConfig.xml',
      '<?xml version="1.0"?>\n<QorMessage version="1.0.0" msgType="AGVScreens" subType="" '
      'uniqueID="{6D0F3E2A-1B7C-4C55-9E31-A2B4C6D8E0F1}" timeStamp="2026-12-17 08:00:00" class="AGVScreens">\n'
      '<AGVScreens xmlns="x-schema:AGVSchemas.xml">\n' + '\n'.join(screens) + '\n</AGVScreens>\n</QorMessage>\n')

# --- the empty template and the stored work orders ------------------------------------------
WO_HEAD = ['WorkorderUID', 'WorkOrderID', 'OrderingOperatorID', 'JobType', 'JobTypeDesc', 'JobClass', 'JobClassDesc',
           'CheckedDateTime', 'ReportedDateTime', 'RelatedWorkOrders', 'TechFound', 'DueDateTime', 'ScheduleDate',
           'JobPoints', 'AccountID', 'PlantAreaDesc', 'StreetAddress', 'City', 'State', 'Zip', 'Longitude', 'Latitude',
           'Directions', 'RoutingAreaCode', 'RoutingAreaCodeDesc', 'WorkSiteInfo1', 'WorkSiteInfo2', 'WorkSiteInfo3',
           'WorkSiteInfo4', 'Priority', 'TimeSlotCode', 'Key1', 'Key2', 'FSRLoginID', 'EstDuration']
COMMENT_HEAD = ['WorkorderUID', 'CommentDateTime', 'CommentBy', 'CommentText']
CODES_HEAD = ['WorkorderUID', 'Code', 'Description', 'CodeType', 'Action']
write('EmptyWorkOrder.xml', message('AGVEmptyWOResponse', [('WorkOrder', WO_HEAD, []),
                                                           ('WorkComment', COMMENT_HEAD, []),
                                                           ('ProcessingCodes', CODES_HEAD, [])]))

orders, comments, codes = [], [], []
shown = [t for t in JOB_TYPES if t[2] == '1']
for i in range(30):
    uid = 7001 + i
    jt = shown[i % len(shown)]
    jc = JOB_CLASSES[i % 4]
    ws = work_sites[i % len(work_sites)]
    view_only = i % 6 == 4
    day = 1 + i % 28
    points = -(30 + 15 * (i % 4)) if i % 3 == 2 else 10 + i % 5
    sched = '8888-01-01' if i % 7 == 6 else f'2026-12-{18 + i % 10:02d}'
    orders.append((uid, f'WO-{260000 + uid}', 'QRT' if view_only else 'OP-4471', jt[0], jt[1], jc[0], jc[1],
                   f'2026-12-{day:02d} 09:{10 + i:02d}' if i % 4 else '', f'2026-12-{day:02d} 08:{15 + i:02d}',
                   f'WO-{260000 + uid - 3}' if i % 5 == 0 else '', USERS[i % 12][0] if i % 3 else '',
                   f'2026-12-{18 + i % 10:02d} 17:00', sched, points, ws[0], ws[1], ws[4], ws[7], ws[8], ws[9],
                   ws[10], ws[11], ws[3], ws[5], ws[6], ws[12], '', '', '', str(1 + i % 3),
                   ['AM', 'PM', 'EV'][i % 3], 'T1' if i % 2 else 'T2', 'VAN', USERS[(i + 4) % 12][0], str(45 + 15 * (i % 4))))
    for c in range(i % 3 + 1):
        comments.append((uid, f'2026-12-{day:02d} {10 + c}:0{c}', USERS[(i + c) % 12][0],
                         ['Customer reports no picture on all sets', 'Dog on premises, call ahead',
                          'Access via rear gate; code 4471'][c]))
    codes.append((uid, 'T100', 'Splice drop', 'T', 'C' if i % 2 else ''))
    if i % 2:
        codes.append((uid, 'P100', 'No signal', 'P', ''))
write('WorkOrders.xml', '<?xml version="1.0" encoding="UTF-8"?>\n<WebData>\n' +
      '\n'.join(table(n, h, r) for n, h, r in (('WorkOrder', WO_HEAD, orders), ('WorkComment', COMMENT_HEAD, comments),
                                               ('ProcessingCodes', CODES_HEAD, codes))) + '\n</WebData>\n')

write('actions.txt', """# The clock stands at 09:30 on 17 December 2026 (the person's steps are in steps.txt).
clock 2026-12-17 09:30
# The dispatcher confirms the stored work order's id (OK).
msgbox 1
# The work-site editor (sites.txt): Yes to deleting "#", "HE" and a type in use, No to saving
# the change left on the types page.
msgbox 6
msgbox 6
msgbox 6
msgbox 7
""")
write('steps.txt', """# What the dispatcher does once the new form is up (entry.png): types the related work
# order and the job points (the letter is dropped from the points), then opens the stored
# outage order WO-267005, which the host shows view-only.
click txtRelatedWO
type WO-266998
click txtJobPoints
type 2x5
picture entry-typed
open 7005
picture entry-view
# A new work order, then the search: the first search takes the form's due date and finds
# the orders due that day; the dispatcher clears the filters and searches the installations.
click button New
click button SearchWO
when frmWOList
  click cmdWOSeachClear
  click row ListJobType/PickList 2
  click cmdWOSeachOK
# The installations (search.png); the second one is opened for editing.
when frmWOList
  picture search
  click row lvWO 2
  click cmdEditWO
picture entry-edit
# The record tab (entry-record.png): the technician's line opens its dialog, where the
# dispatcher types h over the name and the list completes it to the first such account.
picture entry-record
click row fgCommon 5
when frmDialog
  click cmbComboBox(1)
  retype h
  click cmdOK
# The comments tab (entry-comments.png): a new comment. The date typed past its sixteen
# characters is cut; OK with the text still empty is refused (dialog-error.png).
tab tsCommon 2
picture entry-comments
click cmdAdd
when frmDialog
  click txtText(1)
  type 2026-12-17 09:30 and more
  click cmdOK
  picture dialog-error
  click txtText(2)
  type Customer asked for a morning visit
  click cmdOK
# The tasks tab: a new task picked by typing its code (T12 completes to T120).
tab tsCommon 3
click cmdAdd
when frmDialog
  click cmbComboBox(1)
  type T12
  click txtText(1)
  type A
  click cmdOK
picture entry-tasks
# Fifteen job points and a related order, then submit: the host stores it and answers its
# id, the dispatcher confirms (actions.txt) and the form is a new work order again.
click txtJobPoints
retype 15
click txtRelatedWO
retype WO-267001
click cmdSubmit
picture entry-submitted
""")

write('sites.txt', """# The work-site windows, after the entry form's steps: the editor behind Details, then the
# chooser behind Find WS. The host stand-in answers each change with the changed table, and
# refuses the code REFUSED.
click button Details
when frmDefinitions
  picture defs-worksites
  # The plant areas: NODE-106 moves from NODE-101 to AMP-102; "#" cannot be deleted.
  tab tbViewDetails 2
  click row lvTabData(1) 7
  click cmbPredecessor
  retype AMP-102
  click cmdApply(1)
  deliver answers
  click row lvTabData(1) 1
  click cmdDelete(1)
  picture defs-plantareas
  # The types: a new one is added; "HE" and NODE, which areas use, cannot be deleted; the
  # host refuses REFUSED (the status turns red).
  tab tbViewDetails 3
  click cmdNew(2)
  click txtType(0)
  type VAULT
  click txtType(1)
  type Underground vault
  click cmdApply(2)
  deliver answers
  click row lvTabData(2) 1
  click cmdDelete(2)
  click row lvTabData(2) 3
  click cmdDelete(2)
  click cmdNew(2)
  click txtType(0)
  type REFUSED
  click txtType(1)
  type Refused by the host
  click cmdApply(2)
  deliver answers
  picture defs-types
  # A description changed and the page left: No drops the change.
  click row lvTabData(2) 4
  click txtType(1)
  retype Amplifier site
  tab tbViewDetails 1
  deliver answers
  click cmdClose(0)
# The chooser: a blue area (it has a work site) is taken for the work order.
click cbPersist
click cmdQuickWS
when frmSelectWS
  click node tv NODE-101
  picture chooser
  click cmdSelect
picture entry-worksite
# Again: a black area deep in the tree gets its work site.
click cmdQuickWS
when frmSelectWS
  click node tv DROP-301
  click txtWS(3)
  type 40712
  click txtWS(0)
  type 4 Ferry Walk
  click cmdApply(0)
  deliver answers
  picture chooser-saved
  click cmdClose
""")
