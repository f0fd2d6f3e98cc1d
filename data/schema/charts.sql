/* The chart files: one table per file, each made from chart-table.sql
   with "$$$" replaced by the table name. The build creates the default
   file CHARTS from that template; this file only finishes the job. */
COMMIT;
