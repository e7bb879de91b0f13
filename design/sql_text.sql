#Interbase.ServerItems
select cast('Tables' as varchar(50)) as OBJ_NAME, cast('Tables' as varchar(50)) as TEMPLATE_NAME,
  (select count(*) from rdb$relations where rdb$view_source is null and coalesce(rdb$system_flag, 0) = 0) as SUB_OBJ_NAME,
  cast('Tables.Views' as varchar(50)) as NODES_SQLCLASS_NAME, cast('' as varchar(250)) as LOCAL_FILTER, 0 as IMAGE_INDEX
from rdb$database
union all
select cast('Views' as varchar(50)), cast('Views' as varchar(50)),
  (select count(*) from rdb$relations where rdb$view_source is not null and coalesce(rdb$system_flag, 0) = 0),
  cast('Tables.Views' as varchar(50)), cast('' as varchar(250)), 1
from rdb$database
union all
select cast('Procedures' as varchar(50)), cast('Procedures' as varchar(50)),
  (select count(*) from rdb$procedures where coalesce(rdb$system_flag, 0) = 0),
  cast('Procedures' as varchar(50)), cast('' as varchar(250)), 2
from rdb$database
union all
select cast('Functions' as varchar(50)), cast('Functions' as varchar(50)),
  (select count(*) from rdb$functions where coalesce(rdb$system_flag, 0) = 0),
  cast('Functions' as varchar(50)), cast('' as varchar(250)), 3
from rdb$database
union all
select cast('Generators' as varchar(50)), cast('Generators' as varchar(50)),
  (select count(*) from rdb$generators where coalesce(rdb$system_flag, 0) = 0),
  cast('Generators' as varchar(50)), cast('' as varchar(250)), 4
from rdb$database
#Interbase.Tables.Views
select r.rdb$relation_id as tabid, r.rdb$relation_name as name,
  case when r.rdb$view_source is null then null else cast('V' as varchar(1)) end as RDB$VIEW_SOURCE,
  cast(substring(r.rdb$description from 1 for 200) as varchar(800)) as Description,
  cast('TableColumns' as varchar(50)) as TEMPLATE_NAME, r.rdb$relation_name as OBJ_NAME,
  0 as SUB_OBJ_NAME, cast('TableColumns' as varchar(50)) as NODES_SQLCLASS_NAME,
  cast('' as varchar(250)) as LOCAL_FILTER,
  case when r.rdb$view_source is null then 5 else 6 end as IMAGE_INDEX
from rdb$relations r
where coalesce(r.rdb$system_flag, 0) = 0
order by r.rdb$relation_name
#Interbase.TableColumns
select f.rdb$relation_name as tabid, f.rdb$field_position as colno, f.rdb$field_name as colname,
  f.rdb$field_source as domain_name, f.rdb$null_flag as not_null,
  cast(substring(f.rdb$description from 1 for 200) as varchar(800)) as Description,
  cast('TableColumnsProps' as varchar(50)) as TEMPLATE_NAME, f.rdb$field_name as OBJ_NAME,
  0 as SUB_OBJ_NAME, cast('' as varchar(50)) as NODES_SQLCLASS_NAME, cast('' as varchar(250)) as LOCAL_FILTER,
  7 as IMAGE_INDEX
from rdb$relation_fields f
join rdb$relations r on r.rdb$relation_name = f.rdb$relation_name
where coalesce(r.rdb$system_flag, 0) = 0
order by f.rdb$relation_name, f.rdb$field_position
#Interbase.Procedures
select p.rdb$procedure_name as RDB$PROCEDURE_NAME, cast('ProcedureParameters' as varchar(50)) as TEMPLATE_NAME,
  p.rdb$procedure_name as OBJ_NAME, 0 as SUB_OBJ_NAME,
  cast('ProcedureParameters' as varchar(50)) as NODES_SQLCLASS_NAME, cast('' as varchar(250)) as LOCAL_FILTER,
  8 as IMAGE_INDEX
from rdb$procedures p
where coalesce(p.rdb$system_flag, 0) = 0
order by p.rdb$procedure_name
#Interbase.ProcedureParameters
select pp.rdb$procedure_name as RDB$PROCEDURE_NAME, pp.rdb$parameter_name as RDB$PARAMETER_NAME,
  pp.rdb$parameter_type as RDB$PARAMETER_TYPE, pp.rdb$parameter_number as RDB$PARAMETER_NUMBER,
  cast('_RecordAsList' as varchar(50)) as TEMPLATE_NAME, pp.rdb$parameter_name as OBJ_NAME,
  9 as IMAGE_INDEX
from rdb$procedure_parameters pp
join rdb$procedures p on p.rdb$procedure_name = pp.rdb$procedure_name
where coalesce(p.rdb$system_flag, 0) = 0
order by pp.rdb$procedure_name, pp.rdb$parameter_type, pp.rdb$parameter_number
#Interbase.Functions
select fn.rdb$function_name as RDB$FUNCTION_NAME, cast('FunctionParameters' as varchar(50)) as TEMPLATE_NAME,
  fn.rdb$function_name as OBJ_NAME, 0 as SUB_OBJ_NAME,
  cast('FunctionParameters' as varchar(50)) as NODES_SQLCLASS_NAME, cast('' as varchar(250)) as LOCAL_FILTER,
  10 as IMAGE_INDEX
from rdb$functions fn
where coalesce(fn.rdb$system_flag, 0) = 0
order by fn.rdb$function_name
#Interbase.FunctionParameters
select a.rdb$function_name as RDB$FUNCTION_NAME, a.rdb$argument_position as RDB$ARGUMENT_POSITION,
  cast('_RecordAsList' as varchar(50)) as TEMPLATE_NAME, a.rdb$function_name as OBJ_NAME,
  11 as IMAGE_INDEX
from rdb$function_arguments a
join rdb$functions fn on fn.rdb$function_name = a.rdb$function_name
where coalesce(fn.rdb$system_flag, 0) = 0
order by a.rdb$function_name, a.rdb$argument_position
#Interbase.Generators
select g.rdb$generator_name as RDB$GENERATOR_NAME, cast('Generator' as varchar(50)) as TEMPLATE_NAME,
  g.rdb$generator_name as OBJ_NAME, 12 as IMAGE_INDEX
from rdb$generators g
where coalesce(g.rdb$system_flag, 0) = 0
order by g.rdb$generator_name
#INFORMIX.ServerItems
select 'Tables' as OBJ_NAME, 'Tables' as TEMPLATE_NAME, 'user' as aowner, count(*) as SUB_OBJ_NAME,
  'TableObjects' as NODES_SQLCLASS_NAME, '' as LOCAL_FILTER, 0 as IMAGE_INDEX
from systables where tabtype = 'T' and owner <> 'informix'
union all
select 'Views', 'Views', 'user', count(*), 'TableObjects', '', 1
from systables where tabtype = 'V' and owner <> 'informix'
union all
select 'Synonyms', 'Sinonims', 'user', count(*), 'TableObjects', '', 2
from systables where tabtype in ('P', 'S') and owner <> 'informix'
union all
select 'Procedures', 'Procedures', 'user', count(*), 'Procedures', '', 3
from sysprocedures where owner <> 'informix'
union all
select 'System objects', 'SysInfo', 'user', 0, 'SysInfo', '', 4
from systables where tabid = 1
#INFORMIX.SysInfo.ServerItems
select 'System tables' as OBJ_NAME, 'SysTables' as TEMPLATE_NAME, 'informix' as aowner, count(*) as SUB_OBJ_NAME,
  'SysTables' as NODES_SQLCLASS_NAME, '' as LOCAL_FILTER, 0 as IMAGE_INDEX
from systables where tabtype = 'T' and owner = 'informix'
union all
select 'System views', 'SysViews', 'informix', count(*), 'SysTables', '', 1
from systables where tabtype = 'V' and owner = 'informix'
union all
select 'System synonyms', 'SysSinonims', 'informix', count(*), 'SysTables', '', 2
from systables where tabtype in ('P', 'S') and owner = 'informix'
union all
select 'System procedures', 'SysProcedures', 'informix', count(*), 'SysProcedures', '', 3
from sysprocedures where owner = 'informix'
#INFORMIX.Tables
select t.tabid as tabid, trim(t.tabname) as name, t.tabtype as atype, trim(t.owner) as owner,
  case t.tabtype when 'T' then 'Table' when 'V' then 'View' when 'S' then 'Synonym' else 'Private synonym' end
    as TypeName,
  '' as Description,
  case t.tabtype when 'T' then 'TableColumns' when 'V' then 'ViewColumns' else 'Synonym' end as TEMPLATE_NAME,
  trim(t.tabname) as OBJ_NAME, t.ncols as SUB_OBJ_NAME, 'Columns' as NODES_SQLCLASS_NAME, '' as LOCAL_FILTER,
  5 as IMAGE_INDEX
from systables t
where t.tabid >= 100
order by 2
#INFORMIX.Tables.Columns
select c.tabid as tabid, c.colno as colno, trim(c.colname) as colname, c.coltype as coltype, c.collength as collength,
  'Column' as TEMPLATE_NAME, trim(c.colname) as OBJ_NAME, 6 as IMAGE_INDEX
from syscolumns c
where c.tabid >= 100
order by c.tabid, c.colno
#INFORMIX.Procedures
select p.procid as objname, trim(p.procname) as name, case p.isproc when 't' then 'Procedure' else 'Function' end
    as TypeName,
  trim(p.owner) as owner, 'Procedure' as TEMPLATE_NAME, trim(p.procname) as OBJ_NAME, 7 as IMAGE_INDEX
from sysprocedures p
where p.owner <> 'informix'
order by 2
#INFORMIX.SysTables
select t.tabid as tabid, trim(t.tabname) as name, t.tabtype as atype, trim(t.owner) as owner,
  case t.tabtype when 'T' then 'Table' when 'V' then 'View' when 'S' then 'Synonym' else 'Private synonym' end
    as TypeName,
  '' as Description,
  case t.tabtype when 'T' then 'TableColumns' when 'V' then 'ViewColumns' else 'Synonym' end as TEMPLATE_NAME,
  trim(t.tabname) as OBJ_NAME, t.ncols as SUB_OBJ_NAME, 'SysTables.Columns' as NODES_SQLCLASS_NAME,
  '' as LOCAL_FILTER, 5 as IMAGE_INDEX
from systables t
where t.tabid < 100
order by 2
#INFORMIX.SysTables.Columns
select c.tabid as tabid, c.colno as colno, trim(c.colname) as colname, c.coltype as coltype, c.collength as collength,
  'Column' as TEMPLATE_NAME, trim(c.colname) as OBJ_NAME, 6 as IMAGE_INDEX
from syscolumns c
where c.tabid < 100
order by c.tabid, c.colno
#INFORMIX.SysProcedures
select p.procid as objname, trim(p.procname) as name, case p.isproc when 't' then 'Procedure' else 'Function' end
    as TypeName,
  trim(p.owner) as owner, 'Procedure' as TEMPLATE_NAME, trim(p.procname) as OBJ_NAME, 7 as IMAGE_INDEX
from sysprocedures p
where p.owner = 'informix'
order by 2
#ORACLE.ServerItems
select 'Tables' as OBJ_NAME, 'Tables' as TEMPLATE_NAME, count(*) as SUB_OBJ_NAME, 'Tables' as NODES_SQLCLASS_NAME,
  '' as LOCAL_FILTER, 0 as IMAGE_INDEX
from user_tables
union all
select 'Views', 'Views', count(*), 'Views', '', 1 from user_views
union all
select 'Sequences', 'Sequences', count(*), 'Sequences', '', 2 from user_sequences
#ORACLE.Tables
select t.owner || '.' || t.table_name as OWNER_TABLE_NAME,
  case when t.owner = user then t.table_name else t.owner || '.' || t.table_name end as VIS_TABLE_NAME,
  c.comments as DESCRIPTION, 'TableColumns' as TEMPLATE_NAME, t.table_name as OBJ_NAME, 3 as IMAGE_INDEX
from all_tables t
left join all_tab_comments c on c.owner = t.owner and c.table_name = t.table_name
where t.owner not in ('SYS', 'SYSTEM')
order by 2
#ORACLE.Tables.Columns
select c.owner || '.' || c.table_name as OWNER_TABLE_NAME, c.column_id as ID, c.column_name as COLUMN_NAME,
  c.data_type as DATA_TYPE, c.nullable as NULLABLE, 'Column' as TEMPLATE_NAME, c.column_name as OBJ_NAME,
  4 as IMAGE_INDEX
from all_tab_columns c
where c.owner not in ('SYS', 'SYSTEM')
order by 1, 2
#ORACLE.Views
select v.owner || '.' || v.view_name as ID,
  case when v.owner = user then v.view_name else v.owner || '.' || v.view_name end as VIS_OBJECT_NAME,
  v.owner || '.' || v.view_name as OWNER_TABLE_NAME, 'TableColumns' as TEMPLATE_NAME, v.view_name as OBJ_NAME,
  5 as IMAGE_INDEX
from all_views v
where v.owner not in ('SYS', 'SYSTEM')
order by 2
#ORACLE.Sequences
select s.sequence_owner || '.' || s.sequence_name as ID,
  case when s.sequence_owner = user then s.sequence_name else s.sequence_owner || '.' || s.sequence_name end
    as VIS_SEQUENCE_NAME,
  'Sequence' as TEMPLATE_NAME, s.sequence_name as OBJ_NAME, 6 as IMAGE_INDEX
from all_sequences s
where s.sequence_owner not in ('SYS', 'SYSTEM')
order by 2
#MSSQL.ServerItems
select 'Tables' as OBJ_NAME, 'Tables' as TEMPLATE_NAME, count(*) as SUB_OBJ_NAME, 'Tables' as NODES_SQLCLASS_NAME,
  '' as LOCAL_FILTER, 0 as IMAGE_INDEX
from INFORMATION_SCHEMA.TABLES where TABLE_TYPE = 'BASE TABLE'
union all
select 'Views', 'Views', count(*), 'Views', '', 1 from INFORMATION_SCHEMA.VIEWS
union all
select 'Procedures', 'Procedures', count(*), 'Procedures', '', 2
from INFORMATION_SCHEMA.ROUTINES where ROUTINE_TYPE = 'PROCEDURE'
union all
select 'Functions', 'Functions', count(*), 'Functions', '', 3
from INFORMATION_SCHEMA.ROUTINES where ROUTINE_TYPE = 'FUNCTION'
#MSSQL.Tables
select t.TABLE_NAME as TABLE_NAME, t.TABLE_SCHEMA as TABLE_SCHEMA, 'TableColumns' as TEMPLATE_NAME,
  t.TABLE_NAME as OBJ_NAME, 4 as IMAGE_INDEX
from INFORMATION_SCHEMA.TABLES t
where t.TABLE_TYPE = 'BASE TABLE'
order by t.TABLE_NAME
#MSSQL.Columns
select c.TABLE_NAME as TABLE_NAME, c.ORDINAL_POSITION as ID, c.COLUMN_NAME as COLUMN_NAME, c.DATA_TYPE as DATA_TYPE,
  c.IS_NULLABLE as IS_NULLABLE, c.COLUMN_DEFAULT as COLUMN_DEFAULT, 'Column' as TEMPLATE_NAME,
  c.COLUMN_NAME as OBJ_NAME, 5 as IMAGE_INDEX
from INFORMATION_SCHEMA.COLUMNS c
order by c.TABLE_NAME, c.ORDINAL_POSITION
#MSSQL.Views
select v.TABLE_NAME as TABLE_NAME, v.TABLE_SCHEMA as TABLE_SCHEMA, 'TableColumns' as TEMPLATE_NAME,
  v.TABLE_NAME as OBJ_NAME, 6 as IMAGE_INDEX
from INFORMATION_SCHEMA.VIEWS v
order by v.TABLE_NAME
#MSSQL.Procedures
select r.ROUTINE_NAME as ROUTINE_NAME, r.SPECIFIC_NAME as SPECIFIC_NAME, 'Parameters' as TEMPLATE_NAME,
  r.ROUTINE_NAME as OBJ_NAME, 7 as IMAGE_INDEX
from INFORMATION_SCHEMA.ROUTINES r
where r.ROUTINE_TYPE = 'PROCEDURE'
order by r.ROUTINE_NAME
#MSSQL.Functions
select r.ROUTINE_NAME as ROUTINE_NAME, r.SPECIFIC_NAME as SPECIFIC_NAME, 'Parameters' as TEMPLATE_NAME,
  r.ROUTINE_NAME as OBJ_NAME, 8 as IMAGE_INDEX
from INFORMATION_SCHEMA.ROUTINES r
where r.ROUTINE_TYPE = 'FUNCTION'
order by r.ROUTINE_NAME
#MSSQL.Parameters
select p.SPECIFIC_NAME as SPECIFIC_NAME, p.ORDINAL_POSITION as ID, p.PARAMETER_NAME as PARAMETER_NAME,
  p.DATA_TYPE as DATA_TYPE, p.IS_RESULT as IS_RESULT, 'Parameter' as TEMPLATE_NAME, p.PARAMETER_NAME as OBJ_NAME,
  9 as IMAGE_INDEX
from INFORMATION_SCHEMA.PARAMETERS p
order by p.SPECIFIC_NAME, p.ORDINAL_POSITION
