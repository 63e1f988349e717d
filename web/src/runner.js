// The page's side of a run: one worker, a request per run, output collected as it arrives.
// Stopping ends the worker itself, so even a program that never yields cannot hold the tab.
import { concat } from './bytes.js';

export const OUTPUT_CAP = 20 * 1024 * 1024;

export class Runner {
  constructor(workerUrl) {
    this.workerUrl = workerUrl;
    this.worker = null;
    this.current = null;
    this.nextId = 1;
  }

  ensureWorker() {
    if (this.worker) return;
    this.worker = new Worker(this.workerUrl, { type: 'module' });
    this.worker.onmessage = ({ data }) => {
      const run = this.current;
      if (!run || data.id !== run.id) return;
      if (data.type === 'output') {
        run.parts.push(data.chunk);
        run.size += data.chunk.length;
        run.onOutput?.(data.chunk);
      } else if (data.type === 'events') {
        run.onEvents?.(data.events);
      } else if (data.type === 'done') {
        this.current = null;
        run.resolve({
          status: data.status,
          cut: data.cut,
          cutBy: data.cutBy ?? null,
          error: data.error,
          stopped: false,
          bytes: concat(run.parts, run.size),
        });
      }
    };
  }

  // request: { program: 'velt'|'tamburk'|'pelvo', args, files: [[name, Uint8Array]], stdin,
  // and for a run under `steps`, events: { until, max } (see worker.js) }. onOutput gets each
  // piece of output as it comes, onEvents each batch of events; neither is kept here.
  run(request, onOutput, onEvents) {
    this.stop();
    this.ensureWorker();
    const id = this.nextId++;
    return new Promise((resolve) => {
      this.current = { id, parts: [], size: 0, onOutput, onEvents, resolve };
      this.worker.postMessage({ id, cap: OUTPUT_CAP, ...request });
    });
  }

  stop() {
    const run = this.current;
    if (!run) return;
    this.current = null;
    this.worker.terminate();
    this.worker = null;
    run.resolve({
      status: null,
      cut: false,
      cutBy: null,
      error: null,
      stopped: true,
      bytes: concat(run.parts, run.size),
    });
  }
}
